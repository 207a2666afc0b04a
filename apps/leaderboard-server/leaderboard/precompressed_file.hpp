#pragma once
// The --web folder's binary files sent gzip-compressed: a build that leaves
// "NAME.gz" beside "NAME" (scripts/build-web does for the game's wasm and
// data) has it sent with "Content-Encoding: gzip" to clients that accept
// gzip, so the largest files travel compressed without being compressed on
// every request. Text (pages, scripts, styles) is left to the library's
// static file serving, which compresses it on the way out.
#include <optional>
#include <string>
#include <string_view>

namespace prism::leaderboard {

struct PrecompressedFile {
    std::string path;         // the ".gz" file
    std::string contentType;  // of the file it stands for
};

// None unless `acceptEncoding` allows gzip and `target` (the request's path,
// query allowed) names a file under `folder` with a ".gz" sibling. A target
// that leaves the folder ("..", a backslash, a NUL) never matches.
std::optional<PrecompressedFile> FindPrecompressed(const std::string& folder, std::string_view target,
                                                   std::string_view acceptEncoding);
// The content type the server gives a static file, by its extension.
std::string StaticContentType(std::string_view path);

}  // namespace prism::leaderboard
