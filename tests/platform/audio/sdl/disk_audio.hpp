#pragma once
// SDL's disk audio driver as a sound card whose output can be read back: the
// mixed samples of a device opened while it is set go to a file. SDL reads
// the variables when its audio starts, so set them before the backend is made.
#include <SDL_audio.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace prism {

class DiskAudio {
public:
    explicit DiskAudio(const std::string& name)
        : path_(std::filesystem::path(::testing::TempDir()) / (name + ".raw")) {
        std::filesystem::remove(path_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Bytes written so far; the driver writes in real time, one buffer after another.
    std::uintmax_t Size() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(path_, ec);
        return ec ? 0 : size;
    }
    // Waits until the file has grown by `bytes` (or a few seconds have passed).
    void WaitForGrowth(std::uintmax_t from, std::uintmax_t bytes) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Size() < from + bytes && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The file's 16-bit samples (the format the mixer asks for).
    std::vector<int16_t> Samples() const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    static int Peak(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
        int peak = 0;
        for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    }

private:
    std::filesystem::path path_;
};

}  // namespace prism
