#pragma once
// Board codes: a public one for reads, 24 hexadecimal digits, and a private
// one for writes, 44 URL-safe characters (letters, digits, "-", "_"), fresh
// from the operating system's random source.
#include <string>
#include <string_view>

namespace prism::leaderboard {

inline constexpr std::size_t PUBLIC_CODE_LENGTH = 24;
inline constexpr std::size_t PRIVATE_CODE_LENGTH = 44;

std::string NewPublicCode();
std::string NewPrivateCode();
bool IsPublicCodeForm(std::string_view code);
bool IsPrivateCodeForm(std::string_view code);
// What logs show of a code that must stay secret: its first 4 characters and "…".
std::string ShortenedCode(std::string_view code);

}  // namespace prism::leaderboard
