/*
 * Builds a log line from request fields, escaping each one before it is joined to the others.
 * Address and method are simply cut short, while the target is escaped whole, has its codes
 * replaced and is cut last.
 */
#include "leaderboard/access_line.hpp"

#include <cstdio>

#include "leaderboard/board_codes.hpp"
#include "leaderboard/request_path.hpp"

namespace prism::leaderboard {
namespace {

// Printable ASCII, at most `limit` bytes of the original (then "…").
std::string Printable(std::string_view text, std::size_t limit = 64) {
    // The limit counts input bytes; escaping can make the output three times as long.
    bool cut = text.size() > limit;
    text = text.substr(0, limit);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A space is escaped too, so the spaces between fields stay the only ones. A "%" passes
        // unchanged.
        if (byte > 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    if (cut) out += "\u2026";
    return out;
}

// Needs a non-empty secret, as an empty one matches everywhere. The search resumes behind the
// inserted text, so that text is not scanned again.
void ReplaceAll(std::string& text, const std::string& secret, const std::string& shown) {
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + shown.size()))
        text.replace(at, secret.size(), shown);
}

std::string CodesShortened(const LeaderboardService& service, std::string shown) {
    // Private codes are replaced wherever they occur; the steps below then handle whatever stands
    // in the code's place after the prefix.
    for (const auto& board : service.Boards()) ReplaceAll(shown, board.privateCode, ShortenedCode(board.privateCode));
    if (!IsProtocolTarget(shown)) return shown;
    std::size_t codeStart = PROTOCOL_PREFIX.size();
    std::size_t codeEnd = shown.find_first_of("/?", codeStart);
    if (codeEnd == std::string::npos) codeEnd = shown.size();
    std::string_view code = std::string_view(shown).substr(codeStart, codeEnd - codeStart);
    // Printable has escaped any "…" the request held, so one found here comes from the replacement
    // above and the code is already short.
    if (code.empty() || code.find("\u2026") != std::string_view::npos) return shown;
    return shown.substr(0, codeStart) + service.LoggedCode(code) + shown.substr(codeEnd);
}

// Cut after the codes are shortened, so that no cut leaves a code whole.
std::string LoggedTarget(const LeaderboardService& service, std::string_view target) {
    std::string shown = CodesShortened(service, Printable(target, target.size()));
    if (shown.size() <= MAX_LOGGED_TARGET_BYTES) return shown;
    // Steps back over UTF-8 continuation bytes so a "…" is not split: if one starts at byte 511,
    // byte 512 is a continuation and the cut moves to 511.
    std::size_t cut = MAX_LOGGED_TARGET_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xc0) == 0x80) --cut;
    return shown.substr(0, cut) + "\u2026";
}

}  // namespace

std::string AccessLine(const LeaderboardService& service, std::string_view address, std::string_view method,
                       std::string_view target, int status, std::int64_t micros) {
    return Printable(address) + " " + Printable(method) + " " + LoggedTarget(service, target) + " " +
           std::to_string(status) + " " + (micros < 0 ? std::string("-") : std::to_string(micros) + "us");
}

}  // namespace prism::leaderboard
