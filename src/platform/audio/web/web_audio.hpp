#pragma once
// Sound through the page's Web Audio: one AudioContext, each clip uploaded
// once into an AudioBuffer (kept while the clip lives), each voice a buffer
// source through a gain node of its own. Browsers hold a page's sound until
// the player first touches, clicks or presses a key; the context is resumed
// at that first gesture, and sounds started before it are not heard.
//
// Without Web Audio (an old or locked-down browser) the game runs silently:
// the reason is logged once, when the backend is made, and every call does
// nothing.
#include <memory>
#include <unordered_map>

#include "platform/audio/audio_backend.hpp"

namespace prism {

class WebAudio final : public AudioBackend {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool hasDevice() const { return open_; }

    void Start(VoiceId id, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetMuted(VoiceId id, bool muted) override;
    void SetPaused(bool paused) override;

private:
    struct Uploaded {
        std::weak_ptr<const AudioClip> clip;
        int buffer = 0;
    };
    int BufferFor(const ClipRef& clip);
    void ReleaseExpiredClips();

    bool open_ = false;
    int nextBuffer_ = 1;
    std::unordered_map<const AudioClip*, Uploaded> uploaded_;
};

}  // namespace prism
