/*
 * Locates the content folder and opens files below it, looking the folder up afresh on each call,
 * so ContentDir keeps no state.
 */
#include "platform/core/content_path.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace prism {
namespace fs = std::filesystem;

std::string ContentDir() {
    // An empty variable counts as unset. A set one is returned untested, so a wrong folder shows
    // up only when ContentPath throws.
    if (const char* env = std::getenv("PRISM_CONTENT_DIR"); env && *env) return env;
#ifdef PRISM_SOURCE_CONTENT_DIR
    if (fs::is_directory(PRISM_SOURCE_CONTENT_DIR)) return PRISM_SOURCE_CONTENT_DIR;
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/bin/game gives /opt/bin/../share/prismrun/content, which
        // weakly_canonical shortens to /opt/share/prismrun/content.
        fs::path installed = exe.parent_path() / ".." / "share" / "prismrun" / "content";
        if (fs::is_directory(installed)) return fs::weakly_canonical(installed).string();
    }
    return "content";
}

std::string ContentPath(const std::string& relative) {
    fs::path p = fs::path(ContentDir()) / relative;
    if (!fs::exists(p)) throw std::runtime_error("content file not found: " + p.string());
    return p.string();
}

std::string ReadContentFile(const std::string& relative) {
    std::ifstream in(ContentPath(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read content file: " + relative);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace prism
