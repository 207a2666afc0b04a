/*
 * Builds animation clips, from code or from JSON, and samples their curves. Every animated value
 * is a scalar curve; vector keys are split into one curve per axis. The JSON reader validates each
 * part and then calls the same Add methods that code uses, so both routes give time-sorted keys,
 * which Evaluate and Length rely on. Bad input ends in a std::runtime_error that names the clip
 * where its name is known.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace prism {
namespace {

// Stable, so keys with equal times keep the order they were given in. That allows a jump: with
// values 0 then 5 both at 1 s, Evaluate gives 0 at exactly 1 s and starts from 5 just after it.
void SortKeys(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Adds the axis number to the X property, so the Y and Z enumerators must directly follow X in
// AnimatedProperty. A key of (1, 2, 3) at 0.5 s becomes the value 1 on the X curve, 2 on Y and 3
// on Z, all at 0.5 s.
void AddVector(AnimationClip& clip, const std::string& path, AnimatedProperty x, std::vector<VectorKeyframe> keys) {
    for (int axis = 0; axis < 3; ++axis) {
        AnimationCurve curve{path, AnimatedProperty(int(x) + axis), {}};
        for (const auto& k : keys) curve.keys.push_back({k.time, axis == 0 ? k.value.x : axis == 1 ? k.value.y : k.value.z});
        SortKeys(curve.keys);
        clip.curves.push_back(std::move(curve));
    }
}

[[noreturn]] void Fail(const std::string& clip, const std::string& what) {
    throw std::runtime_error("animation clip " + (clip.empty() ? std::string("?") : clip) + ": " + what);
}

}  // namespace

// Interpolates linearly between the two keys around the time and holds the first or last value
// outside them; a curve without keys gives 0. Keys of 10 at 0 s and 20 at 2 s give 12.5 at 0.5 s.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (time > b.time) continue;
        const Keyframe& a = keys[i - 1];
        float span = b.time - a.time;
        // The time is already past a.time here and not beyond b.time, so the fraction stays within
        // 0 to 1 and needs no clamping.
        return span > 0 ? LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

// The latest key time over the curves, read from each curve's last key, which is right only while
// keys are sorted. Curves ending at 0.5 s and 1.2 s give 1.2; a clip without keys gives 0.
float AnimationClip::Length() const {
    float length = 0;
    for (const auto& c : curves)
        if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
    return length;
}

// Appends three curves and returns the clip so that calls can be chained. A second call for the
// same path adds further curves and does not merge with the earlier ones.
AnimationClip& AnimationClip::AddLocalPosition(std::string path, std::vector<VectorKeyframe> keys) {
    AddVector(*this, path, AnimatedProperty::LocalPositionX, std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::AddLocalScale(std::string path, std::vector<VectorKeyframe> keys) {
    AddVector(*this, path, AnimatedProperty::LocalScaleX, std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::AddLocalEulerAngles(std::string path, std::vector<VectorKeyframe> keys) {
    AddVector(*this, path, AnimatedProperty::LocalEulerAnglesX, std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::AddAlpha(std::string path, std::vector<Keyframe> keys) {
    SortKeys(keys);
    curves.push_back({std::move(path), AnimatedProperty::Alpha, std::move(keys)});
    return *this;
}

// The keys are plain numbers and are interpolated like the others: 0 at 0 s and 1 at 1 s evaluate
// to 0.5 halfway.
AnimationClip& AnimationClip::AddActive(std::string path, std::vector<Keyframe> keys) {
    SortKeys(keys);
    curves.push_back({std::move(path), AnimatedProperty::Active, std::move(keys)});
    return *this;
}

namespace {

// Turns the JSON library's exceptions into the std::runtime_error used for other bad input, so
// callers have one type to catch.
nlohmann::json ParseDocument(std::string_view json) {
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {  // a number too large to hold is not a parse_error
        Fail("", e.what());
    }
}

AnimationClip ClipFromDocument(const nlohmann::json& doc) {
    // The contains checks must come before the lookups, because operator[] on a const JSON object
    // is undefined for a missing key.
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string())
        Fail("", "a clip is an object with a string \"name\"");
    AnimationClip clip;
    // Read before the other fields so that later errors can name the clip. An absent optional
    // field leaves the clip's default in place.
    clip.name = doc["name"].get<std::string>();
    if (doc.contains("loop")) {
        if (!doc["loop"].is_boolean()) Fail(clip.name, "\"loop\" must be true or false");
        clip.loop = doc["loop"].get<bool>();
    }
    if (doc.contains("next")) {
        if (!doc["next"].is_string()) Fail(clip.name, "\"next\" must be a clip name");
        // Only the type is checked here; whether a clip of that name exists is not.
        clip.next = doc["next"].get<std::string>();
    }
    if (doc.contains("restart")) {
        if (!doc["restart"].is_boolean()) Fail(clip.name, "\"restart\" must be true or false");
        clip.restartOnTrigger = doc["restart"].get<bool>();
    }
    if (!doc.contains("curves") || !doc["curves"].is_array()) Fail(clip.name, "\"curves\" must be an array");
    for (const auto& c : doc["curves"]) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys") ||
            !c["keys"].is_array())
            Fail(clip.name, "every curve needs a \"property\" and an array of \"keys\"");
        // Stays empty when the curve gives no path.
        std::string path;
        if (c.contains("path")) {
            if (!c["path"].is_string()) Fail(clip.name, "a curve's \"path\" must be a string");
            path = c["path"].get<std::string>();
        }
        const std::string property = c["property"].get<std::string>();
        const bool vector =
            property == "localPosition" || property == "localScale" || property == "localEulerAngles";
        // Rejecting unknown names here is what lets the last branch below treat whatever remains
        // as alpha.
        if (!vector && property != "alpha" && property != "active")
            Fail(clip.name, "unknown property: " + property);
        std::vector<Keyframe> scalarKeys;
        std::vector<VectorKeyframe> vectorKeys;
        for (const auto& k : c["keys"]) {
            if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v"))
                Fail(clip.name, "every key needs a number \"t\" and a value \"v\"");
            float t = k["t"].get<float>();
            // The negated form would refuse NaN as well as negative times.
            if (!(t >= 0)) Fail(clip.name, "key times must be zero or more");
            const auto& v = k["v"];
            if (vector) {
                // The size is tested first, since the three element reads are not bounds-checked.
                if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                    Fail(clip.name, property + " keys need [x, y, z] values");
                vectorKeys.push_back({t, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}});
            } else {
                if (!v.is_number()) Fail(clip.name, property + " keys need number values");
                scalarKeys.push_back({t, v.get<float>()});
            }
        }
        if (property == "localPosition") clip.AddLocalPosition(path, std::move(vectorKeys));
        else if (property == "localScale") clip.AddLocalScale(path, std::move(vectorKeys));
        else if (property == "localEulerAngles") clip.AddLocalEulerAngles(path, std::move(vectorKeys));
        else if (property == "active") clip.AddActive(path, std::move(scalarKeys));
        else clip.AddAlpha(path, std::move(scalarKeys));
    }
    return clip;
}

}  // namespace

AnimationClip AnimationClip::FromJson(std::string_view json) { return ClipFromDocument(ParseDocument(json)); }

// One bad clip throws and the whole set is lost, with no partial list returned. Clips keep their
// order in the document, and repeated names are not rejected.
std::vector<AnimationClip> AnimationClip::ListFromJson(std::string_view json) {
    const nlohmann::json doc = ParseDocument(json);
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        Fail("", "a clip set is an object with a \"clips\" array");
    std::vector<AnimationClip> clips;
    for (const auto& c : doc["clips"]) clips.push_back(ClipFromDocument(c));
    return clips;
}

}  // namespace prism
