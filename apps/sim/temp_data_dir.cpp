/*
 * Creates a randomly named folder in the constructor, trying new names when one is taken, and
 * deletes it with its contents in the destructor.
 */
#include "temp_data_dir.hpp"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

namespace prism {
namespace fs = std::filesystem;

TempDataDir::TempDataDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "prismrun-sim-%08x%08x", entropy(), entropy());
        fs::path candidate = base / name;
        // False with ec clear means that the name already exists, so the loop tries another.
        if (fs::create_directory(candidate, ec)) {
            path = candidate;
            return;
        }
        if (ec) break;  // a real failure, not a name clash
    }
    // ec is clear when all 16 names were taken, and then no reason is added.
    throw std::runtime_error("cannot make a temporary folder in " + base.string() +
                             (ec ? ": " + ec.message() : std::string()));
}

TempDataDir::~TempDataDir() {
    // The error-code overload reports a failure without throwing, since an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) std::fprintf(stderr, "prismrun-sim: cannot remove %s: %s\n", path.c_str(), ec.message().c_str());
}

}  // namespace prism
