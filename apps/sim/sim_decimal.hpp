#pragma once
// Decimal numbers as the sim's flags and input scripts write them.
#include <optional>
#include <string>

namespace prism {

// Locale-independent; nullopt when the text is not exactly one finite number.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace prism
