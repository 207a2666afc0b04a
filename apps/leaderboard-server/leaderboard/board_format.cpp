/*
 * Renders listed rows as text. RenderRows picks one renderer per format; each appends to a single
 * string through helpers that differ in how they escape text. Rows reach the renderers already
 * ordered and cut, and are written in that order. They hold pointers into a BoardState, which must
 * stay alive until the call returns. The reserve sizes are only estimates that save reallocations.
 */
#include "leaderboard/board_format.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "leaderboard/entry_date.hpp"

namespace prism::leaderboard {
namespace {

// The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 leave room and the
// result's error code needs no check. to_chars also ignores the locale, which keeps digits free of
// grouping.
template <class Int>
void AppendNumber(std::string& out, Int value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Plain char may be signed: without the cast, the bytes of non-ASCII UTF-8 characters
        // would be negative, count as below 0x20 and be escaped instead of copied.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t value) {
    out += '"';
    AppendNumber(out, value);
    out += '"';
}

void AppendJsonEntry(std::string& out, const BoardEntry& entry) {
    out += "{\"name\":";
    AppendJsonString(out, entry.name);
    out += ",\"score\":";
    AppendJsonNumber(out, entry.score);
    out += ",\"seconds\":";
    AppendJsonNumber(out, entry.seconds);
    out += ",\"text\":";
    AppendJsonString(out, entry.text);
    out += ",\"date\":\"";
    AppendEntryDate(out, entry.dateMicros);
    out += "\"}";
}

std::string Json(const std::vector<ListedRow>& rows) {
    if (rows.empty()) return "{\"dreamlo\":{\"leaderboard\":null}}";
    std::string out;
    out.reserve(32 + rows.size() * 128);
    out += "{\"dreamlo\":{\"leaderboard\":{\"entry\":";
    if (rows.size() == 1) {
        AppendJsonEntry(out, *rows[0].entry);
    } else {
        out += '[';
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) out += ',';
            AppendJsonEntry(out, *rows[i].entry);
        }
        out += ']';
    }
    out += "}}}";
    return out;
}

// Each input character is looked at once, so the "&" of an entity just written is not escaped
// again.
void AppendXmlText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
}

std::string Xml(const std::vector<ListedRow>& rows) {
    if (rows.empty()) return "<dreamlo><leaderboard /></dreamlo>";
    std::string out;
    out.reserve(32 + rows.size() * 160);
    out += "<dreamlo><leaderboard>";
    for (const auto& row : rows) {
        const BoardEntry& entry = *row.entry;
        out += "<entry><name>";
        AppendXmlText(out, entry.name);
        out += "</name><score>";
        AppendNumber(out, entry.score);
        out += "</score><seconds>";
        AppendNumber(out, entry.seconds);
        out += "</seconds><text>";
        AppendXmlText(out, entry.text);
        out += "</text><date>";
        AppendEntryDate(out, entry.dateMicros);
        out += "</date></entry>";
    }
    out += "</leaderboard></dreamlo>";
    return out;
}

// Name and text go out as they are: the format has no escape, so they must come without "|" or
// line ends for a reader to split the fields correctly.
std::string Pipe(const std::vector<ListedRow>& rows) {
    std::string out;
    out.reserve(rows.size() * 64);
    for (const auto& row : rows) {
        const BoardEntry& entry = *row.entry;
        out += entry.name;
        out += '|';
        AppendNumber(out, entry.score);
        out += '|';
        AppendNumber(out, entry.seconds);
        out += '|';
        out += entry.text;
        out += '|';
        AppendEntryDate(out, entry.dateMicros);
        out += '|';
        // The position in the whole listed order, not in this answer: a list from row 10 starts
        // with index 10.
        AppendNumber(out, row.index);
        out += '\n';
    }
    return out;
}

// The value a"b comes out as "a""b".
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string Quote(const std::vector<ListedRow>& rows) {
    std::string out;
    out.reserve(rows.size() * 80);
    for (const auto& row : rows) {
        const BoardEntry& entry = *row.entry;
        AppendQuoted(out, entry.name);
        out += ",\"";
        AppendNumber(out, entry.score);
        out += "\",\"";
        AppendNumber(out, entry.seconds);
        out += "\",";
        AppendQuoted(out, entry.text);
        out += ",\"";
        AppendEntryDate(out, entry.dateMicros);
        out += "\",\"";
        AppendNumber(out, row.index);
        out += "\"\n";
    }
    return out;
}

}  // namespace

// The switch has no default, so compilers can warn when a new format lacks a case; the empty
// string after it is for values outside the enum.
std::string RenderRows(BoardFormat format, const std::vector<ListedRow>& rows) {
    switch (format) {
        case BoardFormat::Pipe: return Pipe(rows);
        case BoardFormat::Json: return Json(rows);
        case BoardFormat::Xml: return Xml(rows);
        case BoardFormat::Quote: return Quote(rows);
    }
    return {};
}

const char* ContentTypeOf(BoardFormat format) {
    switch (format) {
        case BoardFormat::Json: return "application/json; charset=utf-8";
        case BoardFormat::Xml: return "text/xml; charset=utf-8";
        case BoardFormat::Pipe:
        case BoardFormat::Quote: break;
    }
    return "text/plain; charset=utf-8";
}

}  // namespace prism::leaderboard
