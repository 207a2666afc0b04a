/*
 * Cuts one line of the service's list at its bars and fills a record from the pieces. Bad numbers
 * become 0 instead of an error, so one odd entry does not stop the rest of the list from being
 * read.
 */
#include "social/dreamlo_board_record.hpp"

#include <charconv>

namespace prism {
namespace {

constexpr char FIELD_SEPARATOR = '|';

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

int32_t DreamloBoardRecord::ParseInt32(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ptr has to reach the end, so "12a" gives 0 rather than 12; a number past 32 bits sets ec and
    // gives 0 too.
    return text.empty() || ec != std::errc() || ptr != end ? 0 : value;
}

DreamloBoardRecord DreamloBoardRecord::FromPipeLine(std::string_view line) {
    DreamloBoardRecord record;
    std::string_view fields[5];
    std::size_t count = 0;
    // "ann|50|9" leaves the loop with count 3, so shortText and dateString stay empty.
    while (count < 5) {
        const std::size_t bar = line.find(FIELD_SEPARATOR);
        fields[count++] = line.substr(0, bar);
        if (bar == std::string_view::npos) break;
        line.remove_prefix(bar + 1);
    }
    record.playerName = std::string(fields[0]);
    if (count > 1) record.score = ParseInt32(fields[1]);
    if (count > 2) record.seconds = ParseInt32(fields[2]);
    if (count > 3) record.shortText = std::string(fields[3]);
    if (count > 4) record.dateString = std::string(fields[4]);
    return record;
}

}  // namespace prism
