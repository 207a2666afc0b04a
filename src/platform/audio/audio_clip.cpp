/*
 * Checks a clip's data once, in the constructor, so later divisions by the channel count or the
 * sample rate never meet a zero.
 */
#include "platform/audio/audio_clip.hpp"

#include <stdexcept>

namespace prism {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    if (name_.empty()) throw std::invalid_argument("an audio clip needs a name");
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip " + name_ + ": sample rate " + std::to_string(sampleRate_));
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip " + name_ + ": " + std::to_string(channels_) +
                                    " channels (1 or 2 are supported)");
    // Has to follow the channel check, as it divides by that count: 5 stereo samples leave 1 over
    // and are refused, while 0 samples pass as an empty clip.
    if (samples_.size() % std::size_t(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": " + std::to_string(samples_.size()) +
                                    " samples do not make whole frames of " + std::to_string(channels_));
}

}  // namespace prism
