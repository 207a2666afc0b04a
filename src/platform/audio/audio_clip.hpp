#pragma once
// A sound held in memory: interleaved float PCM samples in -1..1. Clips are
// assets shared by every source that plays them, so they are handed around
// as ClipRef and never change once made.
#include <memory>
#include <string>
#include <vector>

namespace prism {

class AudioClip {
public:
    // Throws std::invalid_argument for an empty name, a sample rate that is
    // not positive, a channel count other than 1 or 2, or a sample count that
    // is not a whole number of frames.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    std::size_t frameCount() const { return samples_.size() / std::size_t(channels_); }
    // Seconds.
    float length() const { return float(double(frameCount()) / sampleRate_); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace prism
