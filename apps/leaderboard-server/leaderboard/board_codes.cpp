/*
 * Draws fresh board codes by mapping one random byte to each character, and checks the form of
 * codes that come from elsewhere. The form checks look at length and alphabet alone, not at
 * whether a board has the code.
 */
#include "leaderboard/board_codes.hpp"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace prism::leaderboard {
namespace {

constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr std::string_view URL_SAFE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from `filled`; other errors throw rather than leave zero bytes in a code.
    while (filled < count) {
        ssize_t n = getrandom(bytes.data() + filled, count - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot read the system's random source: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    return bytes;
}

// Each byte picks a character; the alphabets have 16 and 64 characters, so
// the low bits are uniform.
std::string RandomCode(std::size_t length, std::string_view alphabet) {
    std::string code;
    for (std::uint8_t byte : RandomBytes(length)) code += alphabet[byte % alphabet.size()];
    return code;
}

bool AllIn(std::string_view code, std::string_view alphabet) {
    return std::all_of(code.begin(), code.end(), [&](char c) { return alphabet.find(c) != std::string_view::npos; });
}

}  // namespace

std::string NewPublicCode() { return RandomCode(PUBLIC_CODE_LENGTH, HEX_DIGITS); }
std::string NewPrivateCode() { return RandomCode(PRIVATE_CODE_LENGTH, URL_SAFE); }

// Upper case passes here too, though NewPublicCode writes lower case only.
bool IsPublicCodeForm(std::string_view code) {
    return code.size() == PUBLIC_CODE_LENGTH && AllIn(code, "0123456789abcdefABCDEF");
}

bool IsPrivateCodeForm(std::string_view code) { return code.size() == PRIVATE_CODE_LENGTH && AllIn(code, URL_SAFE); }

// substr clips at the end, so a shorter code does not throw.
std::string ShortenedCode(std::string_view code) { return std::string(code.substr(0, 4)) + "\u2026"; }

}  // namespace prism::leaderboard
