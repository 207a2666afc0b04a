/*
 * Wraps one parsed record as a leaderboard entry: the date is worked out once on construction,
 * while the value and its formatted text are read from the record on demand.
 */
#include "social/dreamlo_score.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/services/date_time_text.hpp"

namespace prism {

DreamloScore::DreamloScore(std::string id, DreamloBoardRecord record, int rank)
    : rawScore(std::move(record)),
      drank(rank),
      dscoreDate(DateTimeText::ParseUsDateTime(rawScore.dateString).value_or(0)),
      boardId(std::move(id)) {}

// Going through uint32_t drops the high half: 4294967301 is stored as 5.
void DreamloScore::SetValue(int64_t value) { rawScore.score = static_cast<int32_t>(static_cast<uint32_t>(value)); }

std::string DreamloScore::formattedValue() const {
    static constexpr std::string_view ARGUMENT = "{0}";
    const std::string score = std::to_string(rawScore.score);
    std::string out;
    std::size_t from = 0;
    // The search resumes after each match, so "{0}/{0}" with score 7 gives "7/7".
    for (std::size_t at; (at = valueFormat.find(ARGUMENT, from)) != std::string::npos; from = at + ARGUMENT.size())
        out.append(valueFormat, from, at - from).append(score);
    return out.append(valueFormat, from, std::string::npos);
}

void DreamloScore::ReportScore(std::function<void(bool)>) { Log::Warning(REPORT_WARNING); }

}  // namespace prism
