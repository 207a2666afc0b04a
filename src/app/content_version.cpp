/*
 * Folds the sorted relative paths and the bytes of the content files into one 64-bit hash, which
 * is kept for the life of the process. RequireSameContent compares it with the hash stored in a
 * replay and turns a mismatch into an error that shows both.
 */
#include "app/content_version.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "app/replay_codec.hpp"
#include "platform/core/content_path.hpp"

namespace prism {
namespace {

constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

void Mix(uint64_t& hash, const std::string& bytes) {
    for (char c : bytes) {
        // Without the cast, a byte above 127 would sign-extend into the upper bits where char is
        // signed, and platforms would disagree on the hash.
        hash ^= uint8_t(c);
        hash *= FNV_PRIME;
    }
    // The length ends each part, so "ab"+"c" and "a"+"bc" differ.
    hash ^= bytes.size();
    hash *= FNV_PRIME;
}

uint64_t HashFolder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    // An empty folder would otherwise yield the bare starting value and pass for a real version.
    if (files.empty()) throw std::runtime_error("content folder \"" + root.string() + "\" has no files");
    // Directory iteration has no specified order, so without the sort the same files could give
    // different hashes.
    std::sort(files.begin(), files.end());
    uint64_t hash = FNV_OFFSET;
    for (const std::string& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read content file \"" + (root / file).string() + "\"");
        Mix(hash, file);
        Mix(hash, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return hash;
}

}  // namespace

uint64_t ContentVersion::Hash() {
    // If HashFolder throws, the static stays uninitialised and the next call tries again.
    static const uint64_t hash = HashFolder(ContentDir());
    return hash;
}

std::string ContentVersion::Text(uint64_t hash) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    // Works from the lowest four bits at the right end to the left, so leading zeros stay: 255
    // gives fourteen zeros and then "ff".
    for (int i = 15; i >= 0; --i, hash >>= 4) text[std::size_t(i)] = HEX[hash & 15];
    return text;
}

void ContentVersion::RequireSameContent(const Replay& replay) {
    if (replay.contentHash == Hash()) return;
    throw ReplayFormatError("replay: recorded with content version " + Text(replay.contentHash) +
                            ", but this game has content version " + Text(Hash()) +
                            "; it would not play the same run, so it is not played");
}

}  // namespace prism
