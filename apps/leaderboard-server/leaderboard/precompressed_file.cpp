/*
 * Decides whether a request can be answered with a ready-made ".gz" file. FindPrecompressed first
 * checks that the client takes gzip, then turns the request target into a relative path, and last
 * looks for both the original and its compressed sibling on disk. Each step that fails gives no
 * result, which leaves the request to other handling.
 */
#include "leaderboard/precompressed_file.hpp"

#include <array>
#include <cctype>
#include <filesystem>
#include <utility>

namespace prism::leaderboard {
namespace {

// Walks the comma-separated items, and the first one named "gzip" or "*" decides. An empty header
// accepts nothing.
bool AcceptsGzip(std::string_view header) {
    // "gzip", "gzip;q=0.8", "deflate, gzip"; "gzip;q=0" refuses it.
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(',', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view item = header.substr(at, end - at);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        const std::size_t semicolon = item.find(';');
        std::string_view name = item.substr(0, semicolon);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name == "gzip" || name == "*") {
            if (semicolon == std::string_view::npos) return true;
            std::string_view params = item.substr(semicolon + 1);
            const std::size_t q = params.find("q=");
            if (q == std::string_view::npos) return true;
            std::string_view value = params.substr(q + 2);
            // q=0, q=0.0, q=0.000 refuse; any other weight accepts.
            bool zero = !value.empty() && value.front() == '0';
            // Stays zero while just dots and zeros follow: "0.000" refuses, while "0.5" stops at
            // the 5 and accepts.
            for (std::size_t i = 1; zero && i < value.size() && value[i] != ' ' && value[i] != ';'; ++i)
                zero = value[i] == '.' || value[i] == '0';
            return !zero;
        }
        at = end + 1;
    }
    return false;
}

// The request's path below the folder, or none for one that could leave it.
std::optional<std::string> RelativePath(std::string_view target) {
    // The query and fragment are cut before decoding, so an escaped "%3F" remains part of the file
    // name.
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') return std::nullopt;
    std::string path;
    for (std::size_t i = 1; i < target.size(); ++i) {
        char c = target[i];
        if (c == '%') {
            if (i + 2 >= target.size() || !std::isxdigit(static_cast<unsigned char>(target[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(target[i + 2])))
                return std::nullopt;
            // Decoding comes before the segment check below, so "/a/%2e%2e/b" is seen as "a/../b"
            // and refused.
            c = char(std::stoi(std::string(target.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        }
        if (c == '\0' || c == '\\') return std::nullopt;
        path += c;
    }
    // A folder stands for its index page. That page is HTML, so FindPrecompressed later declines
    // it.
    if (path.empty() || path.back() == '/') path += "index.html";
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + at, end - at);
        // Refusing empty segments also matters for "//etc/x": its path would be "/etc/x", and
        // joining an absolute path to the folder with the filesystem operator / would replace the
        // folder altogether.
        if (segment == ".." || segment == "." || segment.empty()) return std::nullopt;
        at = end + 1;
    }
    return path;
}

}  // namespace

// Compares the end of the path, case-sensitively, with each known extension; an unknown one gets
// the generic binary type.
std::string StaticContentType(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> TYPES{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    for (const auto& [extension, type] : TYPES)
        if (path.size() >= extension.size() && path.substr(path.size() - extension.size()) == extension)
            return std::string(type);
    return "application/octet-stream";
}

std::optional<PrecompressedFile> FindPrecompressed(const std::string& folder, std::string_view target,
                                                   std::string_view acceptEncoding) {
    if (!AcceptsGzip(acceptEncoding)) return std::nullopt;
    const std::optional<std::string> relative = RelativePath(target);
    if (!relative) return std::nullopt;
    const std::filesystem::path original = std::filesystem::path(folder) / *relative;
    std::filesystem::path compressed = original;
    // += appends to the file name itself, where /= would add a path component: "game.wasm" becomes
    // "game.wasm.gz".
    compressed += ".gz";
    // Taken from the original name, because the client sees the original type once it has undone
    // the gzip encoding.
    std::string type = StaticContentType(*relative);
    // Text the library compresses itself on the way out; a ".gz" of it
    // would be compressed twice.
    if (type.rfind("text/", 0) == 0 || type == "application/json") return std::nullopt;
    std::error_code ec;
    // Both files must exist, so a lone ".gz" is not served under a name that has no file. With the
    // error code overload a failed lookup reads as false instead of throwing.
    if (!std::filesystem::is_regular_file(original, ec) || !std::filesystem::is_regular_file(compressed, ec))
        return std::nullopt;
    return PrecompressedFile{compressed.string(), std::move(type)};
}

}  // namespace prism::leaderboard
