// The replay file: what is written reads back the same, and every way a
// file can be broken is refused with a message saying what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "app/replay_codec.hpp"

namespace prism {
namespace {

Replay Sample() {
    Replay replay;
    replay.contentHash = 0x0123456789abcdefull;
    // The large last word makes sure that all 32 bits survive the trip. At least one word must be
    // non-zero, or the replay would be refused.
    replay.randomState = {1, 2, 3, 0xfffffffeu};
    replay.frameDt = 1.0f / 60;
    replay.stepPhase = 0.0133;
    replay.scene = "EndlessSunset";
    replay.level = 7;
    replay.score = 3334;
    // Appending equal requests extends the current run, so these 200 steps take one run.
    for (int i = 0; i < 200; ++i) replay.Append({});
    replay.Append({-1, 0});
    replay.Append({0, 1});
    replay.Append({0, 1});
    replay.Append({1, 0});
    replay.Append({2, 1});
    for (int i = 0; i < 5000; ++i) replay.Append({});
    return replay;
}

TEST(ReplayTest, AppendRunLengthEncodesAndTheCursorGivesEveryStepBack) {
    const Replay replay = Sample();
    // The six runs are the 200 empty steps, -1/0, the doubled 0/1, 1/0, 2/1 and the 5000 empty
    // steps. The total is 200 + 5 + 5000 = 5205.
    EXPECT_EQ(replay.runs.size(), 6u);
    EXPECT_EQ(replay.Steps(), 5205u);
    ReplayCursor cursor(replay);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(cursor.Next(), ReplayRequest{});
    EXPECT_EQ(cursor.Next(), (ReplayRequest{-1, 0}));
    EXPECT_EQ(cursor.Next(), (ReplayRequest{0, 1}));
    EXPECT_EQ(cursor.Next(), (ReplayRequest{0, 1}));
    EXPECT_EQ(cursor.Next(), (ReplayRequest{1, 0}));
    EXPECT_EQ(cursor.Next(), (ReplayRequest{2, 1}));
    for (int i = 0; i < 5000; ++i) cursor.Next();
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ(cursor.Next(), ReplayRequest{}) << "past the end every request is none";
}

TEST(ReplayCodecTest, BytesAndTextReadBackTheSameReplay) {
    const Replay replay = Sample();
    const std::string bytes = ReplayCodec::Encode(replay);
    EXPECT_LT(bytes.size(), 100u) << "a few runs take a few bytes";
    EXPECT_EQ(ReplayCodec::Decode(bytes), replay);
    EXPECT_EQ(ReplayCodec::DecodeText(ReplayCodec::EncodeText(replay)), replay);
    // The markers for no level and no score must come back unchanged too.
    Replay endless = replay;
    endless.level = Replay::NO_LEVEL;
    endless.score = Replay::NO_SCORE;
    EXPECT_EQ(ReplayCodec::Decode(ReplayCodec::Encode(endless)), endless);
}

// The body with a fresh checksum, so only the change itself is judged.
std::string Resealed(std::string bytes, std::size_t at, char value) {
    // Drops the old checksum, the last four bytes, so at has to lie before them.
    bytes.resize(bytes.size() - 4);
    bytes[at] = value;
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and spoil the upper bits.
        crc ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    // The checksum is stored with its low byte first.
    for (int i = 0; i < 4; ++i) bytes += char((crc >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(ReplayCodecTest, BrokenFilesAreRefusedSayingWhy) {
    const std::string good = ReplayCodec::Encode(Sample());
    std::string flipped = good;
    flipped[40] = char(flipped[40] ^ 0x10);
    std::string zeroState = good;
    // These 16 bytes are the four words of the random state.
    for (std::size_t i = 13; i < 29; ++i) zeroState[i] = 0;
    // Resealed cases carry a valid checksum, so the refusal comes from the changed field. For
    // bytes after the end, four zeros are appended and dropped again by Resealed, which leaves the
    // old checksum as surplus data. For the frame time, byte 32 is the top byte of a float, and
    // 0xbf sets its sign bit. The oversized input is refused for its length, although its contents
    // are no replay either.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "not a Prism Run replay"},
        {"another kind of file", "GIF89a" + good, "not a Prism Run replay"},
        {"a later format", Resealed(good, 4, 2), "format version 2 is not supported"},
        {"cut short", good.substr(0, good.size() - 9), "checksum"},
        {"a changed byte", flipped, "checksum"},
        {"bytes after the end", Resealed(good + std::string(4, '\0'), good.size() - 4, '\0'), "after the last run"},
        {"an all-zero random state", Resealed(zeroState, 13, 0), "random state is all zero"},
        {"a negative frame time", Resealed(good, 32, char(0xbf)), "frame time"},
        {"larger than any replay", std::string(ReplayCodec::MAX_BYTES + 1, 'P'), "more than"},
    };
    for (const Case& c : cases) {
        try {
            ReplayCodec::Decode(c.bytes);
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const ReplayFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(ReplayCodec::DecodeText("not base64!"), ReplayFormatError);
}

TEST(ReplayCodecTest, AReplayNoReaderWouldTakeBackIsNotWritten) {
    Replay noScene = Sample();
    noScene.scene.clear();
    EXPECT_THROW(ReplayCodec::Encode(noScene), ReplayFormatError);
    Replay badRequest = Sample();
    // The first field is out of range at 3, so encoding refuses it just as decoding would.
    badRequest.Append({3, 0});
    EXPECT_THROW(ReplayCodec::Encode(badRequest), ReplayFormatError);
}

}  // namespace
}  // namespace prism
