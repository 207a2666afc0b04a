/*
 * Turns a split request path into a BoardRequest or a Refusal. ParseBoardRequest matches the
 * command first, sets the kind and flags, then hands the arguments to ParseAdd, ParseName or
 * ParseRange. Those helpers fill the request as they go and return nullopt on success, so a
 * refusal may leave it half filled, and it is then dropped. Unknown commands give 404, bad
 * arguments 400. The entry's date stays 0 here.
 */
#include "leaderboard/board_request.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "leaderboard/field_cleaning.hpp"

namespace prism::leaderboard {
namespace {

struct FormatName {
    std::string_view name;
    BoardFormat format;
};
constexpr FormatName FORMATS[] = {
    {"pipe", BoardFormat::Pipe}, {"json", BoardFormat::Json}, {"xml", BoardFormat::Xml}, {"quote", BoardFormat::Quote}};

struct SortName {
    std::string_view suffix;
    SortOrder order;
};
// An empty suffix is the plain format name, as in "json"; suffixes are compared whole, so their
// order in the table does not matter.
constexpr SortName SORTS[] = {{"", SortOrder::Score},
                              {"-asc", SortOrder::ScoreAsc},
                              {"-seconds", SortOrder::Seconds},
                              {"-seconds-asc", SortOrder::SecondsAsc},
                              {"-date", SortOrder::Date},
                              {"-date-asc", SortOrder::DateAsc}};

// "FORMAT" followed by a sort suffix or "-get"; false when it is neither.
bool ParseFormatCommand(std::string_view command, BoardRequest& request, bool allowGet) {
    for (const auto& format : FORMATS) {
        // substr clips, so a command shorter than the name just fails to match. No format name
        // starts with another, so at most one gets past this line.
        if (command.substr(0, format.name.size()) != format.name) continue;
        std::string_view rest = command.substr(format.name.size());
        request.format = format.format;
        if (allowGet && rest == "-get") {
            request.kind = BoardRequest::Kind::Get;
            return true;
        }
        for (const auto& sort : SORTS) {
            if (rest == sort.suffix) {
                request.sort = sort.order;
                return true;
            }
        }
    }
    return false;
}

// from_chars reads the number at the front, so the end check refuses "12x"; a value out of range,
// as 2147483648 for int32, sets ec. A minus is accepted only for signed types, so row numbers
// cannot be negative.
template <class Int>
std::optional<Int> ParseDecimal(std::string_view text) {
    Int value{};
    if (text.empty() || text[0] == '+') return std::nullopt;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Refusal> ParseName(std::string_view raw, std::string& name) {
    if (!IsValidUtf8(raw)) return Refusal{400, "the name is not UTF-8"};
    // Cleaning comes before the tests for empty and too long, which therefore apply to the name as
    // stored, not as sent.
    name = CleanField(raw);
    if (name.empty()) return Refusal{400, "the name is empty"};
    if (name.size() > BoardRequest::MAX_NAME_BYTES)
        return Refusal{400, "the name is longer than " + std::to_string(BoardRequest::MAX_NAME_BYTES) + " bytes"};
    return std::nullopt;
}

std::optional<Refusal> ParseAdd(const std::vector<std::string>& args, BoardEntry& entry) {
    if (args.size() < 2) return Refusal{400, "add needs a name and a score"};
    if (auto refusal = ParseName(args[0], entry.name)) return refusal;
    auto score = ParseDecimal<std::int32_t>(args[1]);
    if (!score) return Refusal{400, "the score is not a 32-bit integer"};
    entry.score = *score;
    // An absent argument leaves 0, but an empty string is refused.
    if (args.size() > 2) {
        auto seconds = ParseDecimal<std::int32_t>(args[2]);
        if (!seconds) return Refusal{400, "the seconds are not a 32-bit integer"};
        entry.seconds = *seconds;
    }
    std::string raw;
    // From args[3] on the segments are joined without the slash, so "a" and "b" become "ab"; with
    // no text, `raw` stays empty.
    for (std::size_t i = 3; i < args.size(); ++i) raw += args[i];
    if (!IsValidUtf8(raw)) return Refusal{400, "the text is not UTF-8"};
    entry.text = CleanField(raw);
    if (entry.text.size() > BoardRequest::MAX_TEXT_BYTES)
        return Refusal{400, "the text is longer than " + std::to_string(BoardRequest::MAX_TEXT_BYTES) + " bytes"};
    return std::nullopt;
}

std::optional<Refusal> ParseRange(const std::vector<std::string>& args, BoardRequest& request) {
    if (args.size() > 2) return Refusal{400, "a list takes /N or /START/COUNT"};
    std::optional<std::uint32_t> numbers[2];
    for (std::size_t i = 0; i < args.size(); ++i) {
        numbers[i] = ParseDecimal<std::uint32_t>(args[i]);
        if (!numbers[i]) return Refusal{400, "a row number is not a whole number"};
    }
    // One number is a count from row 0, two are start and count: /5 gives the first five rows,
    // /10/5 rows 10 to 14, /0 every row.
    if (args.size() == 1) request.count = *numbers[0];
    if (args.size() == 2) {
        request.start = *numbers[0];
        request.count = *numbers[1];
    }
    return std::nullopt;
}

Refusal ArgumentCount(std::string_view command) { return {400, "wrong number of arguments for " + std::string(command)}; }

}  // namespace

std::variant<BoardRequest, Refusal> ParseBoardRequest(const RequestPath& path) {
    BoardRequest request;
    std::string_view command = path.command;
    std::optional<Refusal> refusal;
    if (command == "add" || command.substr(0, 4) == "add-") {
        request.kind = BoardRequest::Kind::Add;
        // Tested before the formats, as "replay" is no format and would be refused as unknown.
        if (command == "add-replay") {
            request.carriesReplay = true;
        } else if (command != "add") {
            // substr(4) drops "add-". Get is barred here, so add-json-get is an unknown command.
            if (!ParseFormatCommand(command.substr(4), request, false)) return Refusal{404, "unknown command"};
            request.answersWithBoard = true;
        }
        refusal = ParseAdd(path.args, request.entry);
    } else if (command == "delete") {
        request.kind = BoardRequest::Kind::Delete;
        if (path.args.size() != 1) return ArgumentCount(command);
        refusal = ParseName(path.args[0], request.entry.name);
    } else if (command == "clear") {
        request.kind = BoardRequest::Kind::Clear;
        if (!path.args.empty()) return ArgumentCount(command);
    } else if (ParseFormatCommand(command, request, true)) {
        // The kind is List by default; ParseFormatCommand changes it only for "-get".
        if (request.kind == BoardRequest::Kind::Get) {
            if (path.args.size() != 1) return ArgumentCount(command);
            refusal = ParseName(path.args[0], request.entry.name);
        } else {
            refusal = ParseRange(path.args, request);
        }
    } else {
        return Refusal{404, command.empty() ? "missing command" : "unknown command"};
    }
    if (refusal) return *refusal;
    return request;
}

}  // namespace prism::leaderboard
