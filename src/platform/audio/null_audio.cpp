/*
 * Records starts in a bounded history and keeps a separate list of sounding voices. It has no
 * clock, so a voice stays listed until Stop is called for it. Later volume and mute changes reach
 * the voice only; the history keeps the values of the start.
 */
#include "platform/audio/null_audio.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace prism {

int NullAudio::CountPlayed(std::string_view clip) const {
    return int(std::count_if(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

const NullAudio::Voice* NullAudio::FindVoice(std::string_view clip) const {
    // Voices are appended as they start, so searching from the back finds the latest.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

NullAudio::Voice* NullAudio::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void NullAudio::Start(VoiceId id, const VoiceStart& voice) {
    std::string path = voice.source.Path();
    // Dropping the oldest before adding keeps the history at MAX_RECORDS or fewer.
    if (played_.size() >= MAX_RECORDS) played_.pop_front();
    // The record copies the path; only the voice below may move it away.
    played_.push_back({voice.clip->name(), path, voice.oneShot, voice.loop, voice.volume, voice.muted,
                       Time::frameCount()});
    voices_.push_back({id, voice.clip->name(), std::move(path), voice.oneShot, voice.loop, voice.volume, voice.muted});
}

void NullAudio::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void NullAudio::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = volume;
}

void NullAudio::SetMuted(VoiceId id, bool muted) {
    if (Voice* v = Find(id)) v->muted = muted;
}

}  // namespace prism
