#pragma once
// Finds the content/ folder: $PRISM_CONTENT_DIR, then the source tree the
// program was built from, then ../share/prismrun/content beside the program.
#include <string>

namespace prism {

std::string ContentDir();
// A file under the content folder; throws std::runtime_error when it is absent.
std::string ContentPath(const std::string& relative);
std::string ReadContentFile(const std::string& relative);

}  // namespace prism
