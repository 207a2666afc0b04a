/*
 * Parses a number with std::from_chars and accepts it only if that used up the whole text: "1.5"
 * passes, "1.5s" and "+1" do not.
 */
#include "sim_decimal.hpp"

#include <charconv>
#include <cmath>

namespace prism {

std::optional<double> ParseDecimal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace prism
