/*
 * Checks that clip definitions in JSON turn into usable sound, and that bad definitions are
 * refused with a message saying where the fault is. The first test loads the game's real content
 * and measures the rendered samples for loudness, length and clean endings. The others parse small
 * inline definitions, so their expected results can be worked out by hand. Shared() is also
 * checked to return one and the same library each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_library.hpp"

namespace prism {
namespace {

// The root mean square stands for loudness. The sum is kept in double so that many small squares
// are not lost to rounding. An empty clip gives 0 / 0, a NaN, which fails the greater-than checks.
float Rms(const AudioClip& c) {
    double sum = 0;
    for (float v : c.samples()) sum += double(v) * v;
    return float(std::sqrt(sum / double(c.samples().size())));
}

TEST(AudioClipLibrary, ContentHasEveryClipTheGameNamesAndEachSounds) {
    auto library = AudioClipLibrary::Load();
    const char* effects[] = {"CollisionBlock", "Finished", "Coin", "Diamond", "Click", "Toggle", "Count", "Unlock"};
    for (const char* name : effects) {
        // This has to be an ASSERT, because Get throws for an unknown name and the lines below use
        // the clip.
        ASSERT_TRUE(library.Has(name)) << name;
        ClipRef clip = library.Get(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(Rms(*clip), 0.01f) << name << " is audible";
        EXPECT_LT(clip->length(), 1.5f) << name << " is a short effect";
        // A clip that stops far from zero is heard as a click, so the last sample must be nearly
        // silent.
        EXPECT_LT(std::abs(clip->samples().back()), 0.02f) << name << " ends without a click";
    }
    for (const char* name : {"MenuMusic", "GameMusic"}) {
        ASSERT_TRUE(library.Has(name)) << name;
        ClipRef clip = library.Get(name);
        EXPECT_GT(clip->length(), 8.0f) << name << " is a tune";
        EXPECT_GT(Rms(*clip), 0.05f) << name;
        // The comparison by magnitude finds the sample furthest from zero even when it is
        // negative; a plain maximum would miss a deep trough. The outer abs then makes it
        // positive.
        const float peak = std::abs(*std::max_element(clip->samples().begin(), clip->samples().end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 1.0f) << name << " does not clip";
    }
}

TEST(AudioClipLibrary, RendersOnceAndSharesTheClip) {
    auto library = AudioClipLibrary::Parse(
        R"({"sampleRate": 8000, "clips": [{"name": "Beep", "tempo": 120, "tracks": [{"notes": "A4:1"}]}]})", "test");
    ClipRef a = library.Get("Beep");
    EXPECT_EQ(library.Get("Beep"), a);
    EXPECT_EQ(a->sampleRate(), 8000);
    // At tempo 120 a beat lasts 0.5 s, so the one-beat note makes a clip of that length.
    EXPECT_FLOAT_EQ(a->length(), 0.5f);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Beep"}));
    EXPECT_THROW(library.Get("Boop"), std::out_of_range);
    EXPECT_EQ(&AudioClipLibrary::Shared(), &AudioClipLibrary::Shared());
    EXPECT_TRUE(AudioClipLibrary::Shared().Has("Coin"));
}

TEST(AudioClipLibrary, MalformedDefinitionsAreRefusedWithTheirPlace) {
    // Each message is a fragment that the error text must contain. A clip is named by its index
    // while its name is unknown, as in "clip 0", and by its name after that.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "test: "},
        // Found by the content fuzzer: JSON's own reader throws something
        // other than a parse error for a number no double holds.
        {R"({"sampleRate": 2e2050, "clips": []})", "test: "},
        {R"([])", "expected an object"},
        {R"({"clips": {}})", "\"clips\" must be an array"},
        {R"({"sampleRate": 0, "clips": []})", "\"sampleRate\" must be a positive integer"},
        {R"({"clip": []})", "unknown member \"clip\""},
        {R"({"clips": [{"tracks": [{"notes": "A4:1"}]}]})", "clip 0: \"name\" must be a non-empty string"},
        {R"({"clips": [{"name": "X"}]})", "clip \"X\": \"tracks\" must be a non-empty array"},
        {R"({"clips": [{"name": "X", "tempo": -1, "tracks": [{"notes": "A4:1"}]}]})", "\"tempo\" must be positive"},
        {R"({"clips": [{"name": "X", "tracks": [{"wave": "organ", "notes": "A4:1"}]}]})", "\"wave\" must be one of"},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": "A4:1 H4:1"}]}]})", "clip \"X\" track 0: note \"H4:1\""},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": 5}]}]})", "\"notes\" must be a string"},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": "A4:1", "envelope": {"sustain": 2}}]}]})",
         "sustain must be within 0..1"},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": "A4:1", "envelope": {"hold": 1}}]}]})",
         "envelope: unknown member \"hold\""},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": "A4:1", "volume": "loud"}]}]})",
         "\"volume\" must be a number"},
        {R"({"clips": [{"name": "X", "tracks": [{"notes": "A4:1"}]}, {"name": "X", "tracks": [{"notes": "A4:1"}]}]})",
         "clip \"X\": defined twice"},
    };
    for (const auto& c : cases) {
        // Only std::runtime_error is caught, so the parser must turn other errors into that type;
        // a different exception escapes and fails the test. An accepted definition is reported
        // without ending the loop, so the remaining cases still run.
        try {
            AudioClipLibrary::Parse(c.json, "test");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace prism
