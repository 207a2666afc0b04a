/*
 * Writes a Replay as compact bytes, reads it back, and wraps the same bytes in base64 for keeping
 * as text. Encode writes magic, version, fixed-width fields, varints and runs, then a CRC-32 of
 * everything before it. Decode checks size, magic, version and checksum, and only then parses the
 * body in the order Encode wrote it, so the two have to change together. Malformed input ends in a
 * ReplayFormatError.
 */
#include "app/replay_codec.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace prism {
namespace {

constexpr char MAGIC[4] = {'P', 'R', 'R', 'P'};
// 64 bits at seven per byte fill nine bytes and leave one bit for a tenth.
constexpr std::size_t MAX_VARINT_BYTES = 10;
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

uint32_t Crc32(std::string_view bytes) {
    // Built on first use for the reflected CRC-32 polynomial; each entry holds the result of eight
    // single-bit steps, so the loop below can take whole bytes.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = table[(crc ^ uint8_t(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool IsSceneName(std::string_view name) {
    if (name.empty() || name.size() > ReplayCodec::MAX_SCENE_NAME) return false;
    // Holds for signed and unsigned char alike: a byte from 0x80 up is either negative or above
    // 0x7E.
    for (char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Keeps small values of either sign short as varints: 0, -1, 1, -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
// The low bit carries the sign: 3 gives 1 ^ -1, which is -2.
int64_t UnZigZag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

class Writer {
public:
    void Fixed(uint64_t v, int bytes) {
        // Lowest byte first, by shifts, so the bytes do not depend on the machine's own order.
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    }
    void Varint(uint64_t v) {
        // The low seven bits go first, with the high bit set while more follow: 300 becomes 0xAC
        // 0x02.
        while (v >= 0x80) {
            out += char((v & 0x7F) | 0x80);
            v >>= 7;
        }
        out += char(v);
    }
    void Text(std::string_view text) {
        Varint(text.size());
        out += text;
    }
    std::string out;
};

// Reads back what Writer wrote, checking the bytes left before each access; `what` names the field
// in the error. It holds only a view, and Text returns a view into the same bytes, so the input
// must outlive both.
class Reader {
public:
    explicit Reader(std::string_view in) : in(in) {}
    uint64_t Fixed(int bytes, const char* what) {
        Need(std::size_t(bytes), what);
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t(uint8_t(in[at + std::size_t(i)])) << (8 * i);
        at += std::size_t(bytes);
        return v;
    }
    uint64_t Varint(const char* what) {
        uint64_t v = 0;
        for (std::size_t i = 0; i < MAX_VARINT_BYTES; ++i) {
            Need(1, what);
            const uint8_t b = uint8_t(in[at++]);
            // The tenth byte has room for bit 63 alone; a larger value would lose bits or ask for
            // an eleventh byte.
            if (i == MAX_VARINT_BYTES - 1 && b > 1) break;
            v |= uint64_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return v;
        }
        throw ReplayFormatError(std::string("replay: ") + what + " is not a valid number");
    }
    std::string_view Text(std::size_t maxLength, const char* what) {
        const uint64_t length = Varint(what);
        // Compared in 64 bits before the cast to size_t, so a huge length cannot be cut down to
        // one that fits.
        if (length > maxLength)
            throw ReplayFormatError(std::string("replay: ") + what + " is longer than " + std::to_string(maxLength));
        Need(std::size_t(length), what);
        std::string_view text = in.substr(at, std::size_t(length));
        at += std::size_t(length);
        return text;
    }
    std::size_t Left() const { return in.size() - at; }

private:
    void Need(std::size_t bytes, const char* what) const {
        // Subtracts instead of adding to `at`, since a sum could overflow; `at` never passes the
        // end, so the difference cannot go below zero.
        if (in.size() - at < bytes) throw ReplayFormatError(std::string("replay: the file ends inside ") + what);
    }
    std::string_view in;
    std::size_t at = 0;
};

uint8_t RequestCode(ReplayRequest r) {
    if (r.swipe < -1 || r.swipe > 2 || r.click < 0 || r.click > 1)
        throw ReplayFormatError("replay: a request (swipe " + std::to_string(r.swipe) + ", click " +
                                std::to_string(r.click) + ") is out of range");
    // Bits 0 and 1 hold swipe + 1, bit 2 the click: swipe 1 with click 1 gives 2 | 4 = 6.
    return uint8_t((r.swipe + 1) | (r.click << 2));
}

// No check is needed, as each of the eight 3-bit codes is a request that RequestCode accepts; 6
// gives swipe 1, click 1.
ReplayRequest RequestFromCode(uint8_t code) { return {int8_t(int(code & 3) - 1), int8_t((code >> 2) & 1)}; }

}  // namespace

std::string ReplayCodec::Encode(const Replay& replay) {
    if (!IsSceneName(replay.scene))
        throw ReplayFormatError("replay: the scene name \"" + replay.scene + "\" is not 1 to 64 printable characters");
    Writer w;
    w.out.reserve(64 + replay.runs.size() * 2);
    w.out.append(MAGIC, sizeof MAGIC);
    w.Fixed(FORMAT_VERSION, 1);
    w.Fixed(replay.contentHash, 8);
    for (uint32_t word : replay.randomState) w.Fixed(word, 4);
    w.Fixed(std::bit_cast<uint32_t>(replay.frameDt), 4);
    w.Fixed(std::bit_cast<uint64_t>(replay.stepPhase), 8);
    w.Text(replay.scene);
    w.Varint(ZigZag(replay.level));
    w.Varint(ZigZag(replay.score));
    w.Varint(replay.runs.size());
    for (const ReplayRun& run : replay.runs) {
        // Without this, steps - 1 below would wrap to 0xFFFFFFFF.
        if (run.steps == 0) throw ReplayFormatError("replay: a run of no steps");
        // The length less one sits above the three request bits: ten steps of no request are (9 <<
        // 3) | 1 = 73. Runs of up to 16 steps fit in one byte.
        w.Varint((uint64_t(run.steps - 1) << 3) | RequestCode(run.request));
    }
    // Has to come last, as the checksum covers all that is in the buffer at this point.
    w.Fixed(Crc32(w.out), 4);
    // The move is explicit because a member of a local object is not moved from on its own.
    return std::move(w.out);
}

Replay ReplayCodec::Decode(std::string_view bytes) {
    if (bytes.size() > MAX_BYTES)
        throw ReplayFormatError("replay: the file is " + std::to_string(bytes.size()) + " bytes, more than " +
                                std::to_string(MAX_BYTES));
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        throw ReplayFormatError("replay: not a Prism Run replay (no \"PRRP\" at the start)");
    // Room for the version byte and the four checksum bytes, which the indexing and the substr
    // calls below rely on.
    if (bytes.size() < sizeof MAGIC + 1 + 4) throw ReplayFormatError("replay: the file ends inside its header");
    // Looked at before the checksum, so a file of another format version is reported as that and
    // not as damaged.
    const uint8_t version = uint8_t(bytes[sizeof MAGIC]);
    if (version != FORMAT_VERSION)
        throw ReplayFormatError("replay: format version " + std::to_string(version) + " is not supported (this game reads " +
                                std::to_string(FORMAT_VERSION) + ")");
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader crcReader(bytes.substr(bytes.size() - 4));
    // A match covers the bytes only; the values are still checked one by one below.
    if (Crc32(body) != uint32_t(crcReader.Fixed(4, "the checksum")))
        throw ReplayFormatError("replay: the checksum does not match (the file is damaged or was changed)");

    Reader r(body.substr(sizeof MAGIC + 1));
    Replay replay;
    replay.contentHash = r.Fixed(8, "the content hash");
    for (uint32_t& word : replay.randomState) word = uint32_t(r.Fixed(4, "the random state"));
    if (replay.randomState == std::array<uint32_t, 4>{})
        throw ReplayFormatError("replay: the random state is all zero");
    replay.frameDt = std::bit_cast<float>(uint32_t(r.Fixed(4, "the frame time")));
    if (!std::isfinite(replay.frameDt) || replay.frameDt <= 0 || replay.frameDt > 1.0f / 3.0f)
        throw ReplayFormatError("replay: the frame time " + std::to_string(replay.frameDt) + " is outside (0, 1/3] s");
    replay.stepPhase = std::bit_cast<double>(r.Fixed(8, "the step phase"));
    if (!std::isfinite(replay.stepPhase) || replay.stepPhase < 0 || replay.stepPhase > 1.0)
        throw ReplayFormatError("replay: the step phase is outside [0, 1] s");
    replay.scene = std::string(r.Text(MAX_SCENE_NAME, "the scene name"));
    if (!IsSceneName(replay.scene)) throw ReplayFormatError("replay: the scene name is not printable text");
    // Kept in 64 bits until the range check, since a varint can hold more than the int32_t fields.
    const int64_t level = UnZigZag(r.Varint("the level"));
    const int64_t score = UnZigZag(r.Varint("the score"));
    if (level < INT32_MIN || level > INT32_MAX || score < INT32_MIN || score > INT32_MAX)
        throw ReplayFormatError("replay: the level or score is out of range");
    replay.level = int32_t(level);
    replay.score = int32_t(score);
    const uint64_t count = r.Varint("the run count");
    // Every run takes at least one byte, so a count beyond the bytes left is a lie.
    if (count > r.Left()) throw ReplayFormatError("replay: the run count is larger than the file");
    replay.runs.reserve(std::size_t(count));
    uint64_t steps = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t v = r.Varint("a run");
        // Undoes the packing in Encode: 73 gives 9 + 1 = 10 steps and request code 1. The shift
        // leaves at most 61 bits, so adding one cannot overflow.
        const uint64_t length = (v >> 3) + 1;
        steps += length;
        if (length > UINT32_MAX || steps > MAX_STEPS)
            throw ReplayFormatError("replay: more than " + std::to_string(MAX_STEPS) + " steps");
        replay.runs.push_back({uint32_t(length), RequestFromCode(uint8_t(v & 7))});
    }
    // The body must be used up exactly; leftover bytes mean the run count and the data disagree.
    if (r.Left() != 0) throw ReplayFormatError("replay: bytes after the last run");
    return replay;
}

std::string ReplayCodec::EncodeText(const Replay& replay) {
    const std::string bytes = Encode(replay);
    std::string text;
    // Rounded up to whole groups of three bytes: 10 bytes take 16 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The uint8_t cast keeps a byte above 0x7F from spreading its sign into the other bits.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        text += BASE64[(n >> 18) & 63];
        text += BASE64[(n >> 12) & 63];
        // Bytes past the end count as zero bits, and a character that would carry only those
        // becomes '=': one last byte gives two characters and "==".
        text += i + 1 < bytes.size() ? BASE64[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? BASE64[n & 63] : '=';
    }
    return text;
}

Replay ReplayCodec::DecodeText(std::string_view text) {
    // A first bound, before anything is allocated. The 3 allows for the last group, counted as
    // three bytes though padding may leave it one; Decode applies the exact limit.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > MAX_BYTES + 3)
        throw ReplayFormatError("replay: the stored text is not base64 of a replay");
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the terminating zero of BASE64, which is why '\0' is refused
            // separately below.
            const char* p = c == '=' ? nullptr : std::strchr(BASE64, c);
            // Padding may stand only in the last two places of the last group; the pad test below
            // refuses a character after it, as in "ab=c".
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
            } else if (!p || c == '\0' || pad > 0) {
                throw ReplayFormatError("replay: the stored text is not base64 of a replay");
            }
            n = (n << 6) | (p ? uint32_t(p - BASE64) : 0);
        }
        // One '=' leaves two bytes in the group and two leave one.
        bytes += char((n >> 16) & 0xFF);
        if (pad < 2) bytes += char((n >> 8) & 0xFF);
        if (pad < 1) bytes += char(n & 0xFF);
    }
    return Decode(bytes);
}

}  // namespace prism
