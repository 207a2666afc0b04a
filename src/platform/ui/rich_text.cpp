/*
 * Splits marked-up text into runs of one colour and style, and wraps plain text so that tags in it
 * are shown instead of read. Parse goes from one '<' to the next: ReadTag classifies what starts
 * there from the characters alone, then Parse decides from its open-tag state whether the tag
 * applies. What does not apply stays in the surrounding run. Runs are views into the markup, so
 * that string must stay alive and unchanged while they are used.
 */
#include "platform/ui/rich_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace prism {
namespace {

// The colour is packed as 0xRRGGBBAA, the order FromRgba unpacks.
struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};
// The names UI rich text has always understood, with their usual values.
constexpr std::array<NamedColor, 23> NAMED_COLORS{{
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},  {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},  {"maroon", 0x800000ff}, {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff}, {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},     {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

// Evaluated at compile time, so a longer name added to the table widens MAX_TAG_BODY by itself;
// "lightblue" gives 9.
constexpr std::size_t LongestColorName() {
    std::size_t longest = 0;
    for (const auto& named : NAMED_COLORS) longest = std::max(longest, named.name.size());
    return longest;
}
// The longest body a known tag can have: "color=" and a quoted name or
// "#RRGGBBAA". A '>' farther away cannot close a tag, so the search for it
// stops there, and a text full of '<' without '>' is read in one pass.
constexpr std::size_t MAX_TAG_BODY = 6 + 2 + std::max<std::size_t>(LongestColorName(), 9);

Color FromRgba(uint32_t v) {
    return {float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f,
            float(v & 0xff) / 255.0f};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { None, OpenColor, CloseColor, OpenBold, CloseBold, OpenItalic, CloseItalic, OpenNoParse, CloseNoParse };

constexpr std::string_view OPEN_NO_PARSE = "<noparse>";
constexpr std::string_view CLOSE_NO_PARSE = "</noparse>";

struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;
    Color color;
};

// Reads the tag starting at markup[pos] == '<'; kind None when it is not one.
Tag ReadTag(std::string_view markup, std::size_t pos) {
    Tag tag;
    // One more than the longest body, so a '>' right after it is still in reach: 17 characters of
    // body, then the 18th. Since markup[pos] exists, pos + 1 is at most the size and substr cannot
    // throw.
    const std::size_t found = markup.substr(pos + 1, MAX_TAG_BODY + 1).find('>');
    if (found == std::string_view::npos) return tag;
    const std::size_t close = pos + 1 + found;
    std::string_view body = markup.substr(pos + 1, close - pos - 1);
    // Set even when no kind matches below, so callers must check the kind before they use the
    // length.
    tag.length = close - pos + 1;
    if (EqualsIgnoreCase(body, "b")) tag.kind = TagKind::OpenBold;
    else if (EqualsIgnoreCase(body, "/b")) tag.kind = TagKind::CloseBold;
    else if (EqualsIgnoreCase(body, "i")) tag.kind = TagKind::OpenItalic;
    else if (EqualsIgnoreCase(body, "/i")) tag.kind = TagKind::CloseItalic;
    else if (EqualsIgnoreCase(body, "/color")) tag.kind = TagKind::CloseColor;
    else if (EqualsIgnoreCase(body, OPEN_NO_PARSE.substr(1, OPEN_NO_PARSE.size() - 2))) tag.kind = TagKind::OpenNoParse;
    else if (EqualsIgnoreCase(body, CLOSE_NO_PARSE.substr(1, CLOSE_NO_PARSE.size() - 2))) tag.kind = TagKind::CloseNoParse;
    else if (body.size() > 6 && EqualsIgnoreCase(body.substr(0, 6), "color=")) {
        std::string_view value = body.substr(6);
        // Quotes come off only as a pair; a single one stays and makes ParseColor fail, which
        // leaves the kind None.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (RichText::ParseColor(value, tag.color)) tag.kind = TagKind::OpenColor;
    }
    return tag;
}

}  // namespace

// `out` is written only on success, so a failed call leaves the caller's colour as it was.
bool RichText::ParseColor(std::string_view value, Color& out) {
    if (value.empty()) return false;
    if (value.front() != '#') {
        for (const auto& named : NAMED_COLORS)
            if (EqualsIgnoreCase(value, named.name)) {
                out = FromRgba(named.rgba);
                return true;
            }
        return false;
    }
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    const bool shortForm = hex.size() <= 4;
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) return false;
        // Multiplying by 17 doubles a short digit into a full byte: 'a' is 10, and 10 * 17 = 170 =
        // 0xaa. So "#f80" gathers 0xff8800 here and becomes 0xff8800ff once the alpha is added.
        v = shortForm ? (v << 8) | uint32_t(d * 17) : (v << 4) | uint32_t(d);
    }
    // Without an alpha part the colour is opaque.
    if (hex.size() == 3 || hex.size() == 6) v = (v << 8) | 0xff;
    out = FromRgba(v);
    return true;
}

void RichText::Parse(std::string_view markup, Color baseColor, std::vector<TextRun>& out) {
    out.clear();
    std::array<Color, MAX_DEPTH> colors;
    int depth = 0;
    int bold = 0, italic = 0;
    bool noParse = false;
    std::size_t runStart = 0;
    auto current = [&] {
        TextRun run;
        run.color = depth > 0 ? colors[depth - 1] : baseColor;
        run.bold = bold > 0;
        run.italic = italic > 0;
        return run;
    };
    auto flush = [&](std::size_t end) {
        // Two tags side by side have no text between them, so no run is made.
        if (end <= runStart) return;
        TextRun run = current();
        run.text = markup.substr(runStart, end - runStart);
        out.push_back(run);
    };
    for (std::size_t pos = markup.find('<'); pos != std::string_view::npos; pos = markup.find('<', pos)) {
        Tag tag = ReadTag(markup, pos);
        bool applies = false;
        switch (tag.kind) {
            case TagKind::OpenColor: applies = depth < MAX_DEPTH; break;
            case TagKind::CloseColor: applies = depth > 0; break;
            case TagKind::OpenBold:
            case TagKind::OpenItalic: applies = true; break;
            case TagKind::CloseBold: applies = bold > 0; break;
            case TagKind::CloseItalic: applies = italic > 0; break;
            case TagKind::OpenNoParse: applies = true; break;
            case TagKind::CloseNoParse: applies = noParse; break;
            case TagKind::None: break;
        }
        // Inside a noparse block only its closing tag counts; a second "<noparse>" is text and
        // does not nest.
        if (noParse && tag.kind != TagKind::CloseNoParse) applies = false;
        if (!applies) {
            // Step over the '<' alone, since a real tag may begin inside the rejected stretch: in
            // "<<b>" the second '<' opens bold. runStart stays, so the skipped character joins the
            // pending run.
            ++pos;
            continue;
        }
        // The pending text must go out before the state changes below, because current() reads
        // that state and the text still belongs to the old style.
        flush(pos);
        switch (tag.kind) {
            case TagKind::OpenColor:
                // The factor is the base alpha, not that of an enclosing colour: a tag alpha of
                // 0.5 over a base of 0.5 gives 0.25 at any depth.
                colors[depth++] = {tag.color.r, tag.color.g, tag.color.b, tag.color.a * baseColor.a};
                break;
            case TagKind::CloseColor: --depth; break;
            case TagKind::OpenBold: ++bold; break;
            case TagKind::CloseBold: --bold; break;
            case TagKind::OpenItalic: ++italic; break;
            case TagKind::CloseItalic: --italic; break;
            case TagKind::OpenNoParse: noParse = true; break;
            case TagKind::CloseNoParse: noParse = false; break;
            case TagKind::None: break;
        }
        pos += tag.length;
        runStart = pos;
    }
    flush(markup.size());
}

std::string RichText::Escape(std::string_view plain) {
    // A "</noparse>" inside the text (in any case) ends the block, shows
    // itself as a closing tag with nothing open (plain text), and the block
    // opens again.
    std::string out(OPEN_NO_PARSE);
    std::size_t copied = 0;
    for (std::size_t pos = plain.find('<'); pos != std::string_view::npos; pos = plain.find('<', pos + 1)) {
        const std::string_view candidate = plain.substr(pos, CLOSE_NO_PARSE.size());
        if (!EqualsIgnoreCase(candidate, CLOSE_NO_PARSE)) continue;
        // "a</noparse>b" becomes "<noparse>a</noparse></noparse><noparse>b</noparse>": the first
        // closing tag ends the block, the second finds none open and is shown.
        out += plain.substr(copied, pos - copied);
        out += CLOSE_NO_PARSE;
        out += candidate;
        out += OPEN_NO_PARSE;
        copied = pos + candidate.size();
    }
    out += plain.substr(copied);
    out += CLOSE_NO_PARSE;
    return out;
}

// Looks at the characters alone, so a closing tag with nothing open, or a tag inside a noparse
// block, still gets its length here although Parse shows it as text.
std::size_t RichText::TagLength(std::string_view markup, std::size_t pos) {
    if (pos >= markup.size() || markup[pos] != '<') return 0;
    Tag tag = ReadTag(markup, pos);
    return tag.kind == TagKind::None ? 0 : tag.length;
}

}  // namespace prism
