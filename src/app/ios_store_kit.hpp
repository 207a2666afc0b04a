#pragma once
// The App Store: product pages open with the system's URL opener; the review
// prompt and the product preload are placeholders that only log.
#include <string>

namespace prism {

class IOSStoreKit {
public:
    // An id that is not decimal digits is refused and logged.
    static void ShowAppProduct(const std::string& appId);
    static void ShowAppReview();
    static void PreloadAppProduct(const std::string& appId);
};

}  // namespace prism
