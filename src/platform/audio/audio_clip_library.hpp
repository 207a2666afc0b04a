#pragma once
// The game's clips, defined as synthesiser data in content/audio/clips.json
// and rendered on first use. The file:
//
//   { "sampleRate": 22050,
//     "clips": [ { "name": "Coin", "tempo": 120,
//                  "tracks": [ { "wave": "square", "volume": 0.3,
//                                "envelope": { "attack": 0.002, "decay": 0.05,
//                                              "sustain": 0.6, "release": 0.03 },
//                                "notes": "B5:0.25 E6:0.5" } ] } ] }
//
// "sampleRate" (default 22050), a clip's "tempo" in beats per minute (default
// 60, so beats are seconds), a track's "wave" (sine, square, triangle, saw,
// noise; default sine), "volume" (default 1) and each envelope member are
// optional; notes are written as SynthClip::ParseNotes reads them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth_clip.hpp"

namespace prism {

class AudioClipLibrary {
public:
    static constexpr const char* CONTENT_FILE = "audio/clips.json";

    // Reads definitions; throws std::runtime_error naming `origin`, the clip
    // and the fault for malformed JSON, unknown or missing members, bad
    // values, bad notes and duplicate names.
    static AudioClipLibrary Parse(std::string_view json, std::string_view origin);
    // Reads content/audio/clips.json.
    static AudioClipLibrary Load();
    // The content file's library, read once per process (scenes share its clips).
    static AudioClipLibrary& Shared();

    bool Has(std::string_view name) const { return definitions_.find(name) != definitions_.end(); }
    // The clip, rendered on first use; throws std::out_of_range for an unknown name.
    ClipRef Get(std::string_view name);
    std::vector<std::string> Names() const;

private:
    struct Definition {
        std::vector<SynthTrack> tracks;
        ClipRef clip;
    };
    int sampleRate_ = SynthClip::DEFAULT_SAMPLE_RATE;
    std::map<std::string, Definition, std::less<>> definitions_;
};

}  // namespace prism
