#pragma once
// Opens store pages on Android through the Java bridge: an intent that views
// the store deep link of a package, started on the current activity. Bridge
// failures are logged, not thrown.
#include <string>

namespace prism {

class GooglePlayMarketHelper {
public:
    // The store page of the running application.
    static void ShowAppProductDetailPage();
    // The store page of `pkgName`; a text that is not a package name
    // (letters, digits and "_" in dot-separated parts) is refused and logged.
    static void ShowAppProductDetailPageWithPackageName(const std::string& pkgName);

    // Letters, digits and "_" in two or more dot-separated parts, each
    // starting with a letter.
    static bool IsPackageName(const std::string& text);
};

}  // namespace prism
