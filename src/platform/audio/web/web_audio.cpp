/*
 * Plays voices through the browser's Web Audio, with C++ methods that forward to JavaScript
 * functions sharing one state object. Start gets a buffer number from BufferFor, which uploads a
 * clip the first time it is needed, and then starts a source under the voice's id. Stop, SetVolume
 * and SetMuted find the voice again by that id and do nothing once it has ended. The JavaScript
 * functions expect an opened context, so the methods test `open_` first.
 */
#include "platform/audio/web/web_audio.hpp"

#include <emscripten.h>

#include "platform/core/log.hpp"

namespace prism {
namespace {

// The JavaScript half keeps its state on Module.prismAudio: the context,
// buffers by number and voices by id (a voice leaves the table when it ends).
EM_JS(int, prism_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const audio = { ctx: new Context(), buffers: new Map(), voices: new Map(), paused: false, started: 0 };
    Module.prismAudio = audio;
    const resume = () => {
        if (!audio.paused && audio.ctx.state === "suspended") audio.ctx.resume();
        if (audio.ctx.state === "running") {
            // Resuming completes later, so the listeners stay until a gesture finds the context
            // running. Removal needs the same capture flag, `true`, as registration.
            for (const type of ["pointerdown", "touchend", "keydown", "mousedown"])
                window.removeEventListener(type, resume, true);
        }
    };
    for (const type of ["pointerdown", "touchend", "keydown", "mousedown"])
        window.addEventListener(type, resume, true);
    return 1;
});

EM_JS(void, prism_audio_close, (), {
    const audio = Module.prismAudio;
    if (!audio) return;
    audio.ctx.close();
    delete Module.prismAudio;
});

// Copies interleaved samples into the separate channel arrays Web Audio uses. `samples` is a byte
// address in the module's memory, and shifting it by 2 gives an index into HEAPF32, whose elements
// are 4 bytes. In stereo, frame 3 of the second channel is at base + 3 * 2 + 1 = base + 7.
EM_JS(void, prism_audio_upload, (int buffer, const float* samples, int frames, int channels, int rate), {
    const audio = Module.prismAudio;
    const data = audio.ctx.createBuffer(channels, frames, rate);
    const base = samples >> 2;
    for (let c = 0; c < channels; ++c) {
        const out = data.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = HEAPF32[base + i * channels + c];
    }
    audio.buffers.set(buffer, data);
});

// A source that is still playing holds its own reference to the buffer, so it plays on.
EM_JS(void, prism_audio_release, (int buffer), { Module.prismAudio.buffers.delete(buffer); });

// The id travels as a double, which holds whole numbers exactly up to 2^53. The table keeps the
// volume even for a muted start, so that unmuting can restore it.
EM_JS(void, prism_audio_start, (double voice, int buffer, int loop, float volume, int muted), {
    const audio = Module.prismAudio;
    const source = audio.ctx.createBufferSource();
    source.buffer = audio.buffers.get(buffer);
    source.loop = loop !== 0;
    const gain = audio.ctx.createGain();
    gain.gain.value = muted ? 0 : volume;
    source.connect(gain).connect(audio.ctx.destination);
    source.onended = () => { audio.voices.delete(voice); };
    audio.voices.set(voice, { source: source, gain: gain, volume: volume, muted: muted !== 0 });
    audio.started += 1;
    source.start();
});

// The ended event arrives after stop() has returned. Its handler is cleared first, or it could
// delete a newer voice stored under the same id.
EM_JS(void, prism_audio_stop, (double voice), {
    const audio = Module.prismAudio;
    const v = audio.voices.get(voice);
    if (!v) return;
    audio.voices.delete(voice);
    v.source.onended = null;
    v.source.stop();
    v.source.disconnect();
});

// A negative volume or mute leaves that part as it was.
EM_JS(void, prism_audio_level, (double voice, float volume, int muted), {
    const v = Module.prismAudio.voices.get(voice);
    if (!v) return;
    if (volume >= 0) v.volume = volume;
    if (muted >= 0) v.muted = muted !== 0;
    v.gain.gain.value = v.muted ? 0 : v.volume;
});

// Suspending stops the context's clock, so voices continue from where they were. The flag also
// keeps the gesture handler from resuming the sound during a pause.
EM_JS(void, prism_audio_pause, (int paused), {
    const audio = Module.prismAudio;
    audio.paused = paused !== 0;
    if (audio.paused) audio.ctx.suspend();
    else audio.ctx.resume();
});

}  // namespace

WebAudio::WebAudio() {
    open_ = prism_audio_open() != 0;
    if (!open_) Log::Warning("WebAudio: this browser has no Web Audio; the game runs silently");
}

WebAudio::~WebAudio() {
    if (open_) prism_audio_close();
}

void WebAudio::ReleaseExpiredClips() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (it->second.clip.expired()) {
            prism_audio_release(it->second.buffer);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

int WebAudio::BufferFor(const ClipRef& clip) {
    auto it = uploaded_.find(clip.get());
    // The key is a bare address, which a new clip may reuse after an old one is freed. The expired
    // weak pointer reveals that case and forces a new upload.
    if (it != uploaded_.end() && !it->second.clip.expired()) return it->second.buffer;
    // Must run before the entry is overwritten below: a stale entry under this same address holds
    // the sole record of its buffer number.
    ReleaseExpiredClips();
    const int buffer = nextBuffer_++;
    prism_audio_upload(buffer, clip->samples().data(), int(clip->frameCount()), clip->channels(), clip->sampleRate());
    uploaded_[clip.get()] = Uploaded{clip, buffer};
    return buffer;
}

void WebAudio::Start(VoiceId id, const VoiceStart& voice) {
    if (!open_) return;
    prism_audio_start(double(id), BufferFor(voice.clip), voice.loop ? 1 : 0, voice.volume, voice.muted ? 1 : 0);
}

void WebAudio::Stop(VoiceId id) {
    if (open_) prism_audio_stop(double(id));
}

void WebAudio::SetVolume(VoiceId id, float volume) {
    // A negative volume would mean "leave as it is" to prism_audio_level, so it is raised to 0
    // here; the -1 leaves the mute alone.
    if (open_) prism_audio_level(double(id), volume < 0 ? 0.0f : volume, -1);
}

void WebAudio::SetMuted(VoiceId id, bool muted) {
    if (open_) prism_audio_level(double(id), -1.0f, muted ? 1 : 0);
}

void WebAudio::SetPaused(bool paused) {
    if (open_) prism_audio_pause(paused ? 1 : 0);
}

}  // namespace prism
