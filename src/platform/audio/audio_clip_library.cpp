/*
 * Turns the JSON clip definitions into synthesiser tracks and renders a clip when it is first
 * asked for. Parse works from the outside in: the root, then each clip, then each track, passing
 * down a growing description of the place that ends up in the error text. Faults found in the JSON
 * and those thrown by the synthesiser's own checks both leave through one helper as
 * std::runtime_error. Rendered clips stay in their definitions, so a library hands out the same
 * object for a name each time.
 */
#include "platform/audio/audio_clip_library.hpp"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/content_path.hpp"

namespace prism {
namespace {

using nlohmann::json;

// Marked noreturn so that ParseWave can end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

// Runs before the members of an object are looked up. Most members have defaults, so without this
// a misspelt one such as "volum" would be ignored and the default used in silence.
void OnlyMembers(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!object.is_object()) Fail(where, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Fail(where, "unknown member \"" + it.key() + "\"");
    }
}

// A missing member gives the fallback, but one that is present with the wrong type is an error,
// null included.
float Number(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

Waveform ParseWave(const json& track, const std::string& where) {
    auto it = track.find("wave");
    if (it == track.end()) return Waveform::Sine;
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "noise") return Waveform::Noise;
    Fail(where, "\"wave\" must be one of sine, square, triangle, saw, noise");
}

SynthTrack ParseTrack(const json& t, float tempo, const std::string& where) {
    OnlyMembers(t, where, {"wave", "volume", "envelope", "notes"});
    SynthTrack track;
    track.wave = ParseWave(t, where);
    track.volume = Number(t, "volume", 1.0f, where);
    if (auto e = t.find("envelope"); e != t.end()) {
        const std::string envWhere = where + " envelope";
        OnlyMembers(*e, envWhere, {"attack", "decay", "sustain", "release"});
        // A default Envelope supplies the fallbacks, so an envelope that gives only "attack" keeps
        // the default decay, sustain and release.
        const Envelope d;
        track.envelope = {Number(*e, "attack", d.attack, envWhere), Number(*e, "decay", d.decay, envWhere),
                          Number(*e, "sustain", d.sustain, envWhere), Number(*e, "release", d.release, envWhere)};
    }
    auto notes = t.find("notes");
    if (notes == t.end() || !notes->is_string()) Fail(where, "\"notes\" must be a string of notes");
    // ParseNotes knows nothing of the file, so its complaint is thrown again with the clip and
    // track in front.
    try {
        track.notes = SynthClip::ParseNotes(notes->get<std::string>(), tempo);
    } catch (const std::invalid_argument& e) {
        Fail(where, e.what());
    }
    return track;
}

}  // namespace

AudioClipLibrary AudioClipLibrary::Parse(std::string_view text, std::string_view origin) {
    const std::string file(origin);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // a number too large to hold is not a parse_error
        Fail(file, e.what());
    }
    OnlyMembers(root, file, {"sampleRate", "clips"});
    AudioClipLibrary library;
    // Read ahead of the clips because validating each of them needs the final rate.
    if (auto rate = root.find("sampleRate"); rate != root.end()) {
        if (!rate->is_number_integer() || rate->get<int>() <= 0) Fail(file, "\"sampleRate\" must be a positive integer");
        library.sampleRate_ = rate->get<int>();
    }
    auto clips = root.find("clips");
    if (clips == root.end() || !clips->is_array()) Fail(file, "\"clips\" must be an array");
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const json& c = (*clips)[i];
        // The index identifies the clip until its name has been checked; after that the text
        // changes from, say, clip 0 to clip "Coin", and tracks add their own index to it.
        std::string where = file + ": clip " + std::to_string(i);
        OnlyMembers(c, where, {"name", "tempo", "tracks"});
        auto name = c.find("name");
        if (name == c.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(where, "\"name\" must be a non-empty string");
        where = file + ": clip \"" + name->get<std::string>() + "\"";
        const float tempo = Number(c, "tempo", 60.0f, where);
        // Tested after the narrowing to float, so a tempo too small for one, such as 1e-60, has
        // become 0 and is refused too.
        if (!(tempo > 0)) Fail(where, "\"tempo\" must be positive");
        auto tracks = c.find("tracks");
        if (tracks == c.end() || !tracks->is_array() || tracks->empty()) Fail(where, "\"tracks\" must be a non-empty array");
        Definition def;
        for (std::size_t k = 0; k < tracks->size(); ++k)
            def.tracks.push_back(ParseTrack((*tracks)[k], tempo, where + " track " + std::to_string(k)));
        // Bad tracks are reported while loading instead of at the first Get, which may come much
        // later in a run.
        try {
            SynthClip::Validate(name->get<std::string>(), def.tracks, library.sampleRate_);
        } catch (const std::invalid_argument& e) {
            Fail(where, e.what());
        }
        // emplace keeps the first definition and returns false for a second one of the same name,
        // which makes the whole parse fail.
        if (!library.definitions_.emplace(name->get<std::string>(), std::move(def)).second)
            Fail(where, "defined twice");
    }
    return library;
}

AudioClipLibrary AudioClipLibrary::Load() { return Parse(ReadContentFile(CONTENT_FILE), CONTENT_FILE); }

AudioClipLibrary& AudioClipLibrary::Shared() {
    // Loaded on the first call. If Load throws, the object is not made and the next call tries
    // again.
    static AudioClipLibrary shared = Load();
    return shared;
}

ClipRef AudioClipLibrary::Get(std::string_view name) {
    auto it = definitions_.find(name);
    if (it == definitions_.end()) throw std::out_of_range("no audio clip named \"" + std::string(name) + "\"");
    // The definition holds a reference of its own, so a rendered clip lives as long as the library
    // even when no source uses it, and is not rendered twice.
    if (!it->second.clip) it->second.clip = SynthClip::Sequence(it->first, it->second.tracks, sampleRate_);
    return it->second.clip;
}

// The names come out sorted, since the map is ordered by name, not in the order of the file.
std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : definitions_) names.push_back(name);
    return names;
}

}  // namespace prism
