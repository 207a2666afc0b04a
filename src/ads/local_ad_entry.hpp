#pragma once
// One cross-promotion ad: the promoted app's picture and what the panel says
// of it, where a tap leads (its Android store page, else a web page) and the
// editions that may show it.
#include <cstdint>
#include <string>
#include <vector>

namespace prism {

class LocalAdEntry {
public:
    enum class Platform : int32_t { iOS = 0, Android = 1, GooglePlay = 2, GameKetto = 3, GamePemrik = 4 };

    // A picture: the sprite the renderer draws and its size in pixels, which
    // gives the aspect ratio the panel keeps.
    struct Picture {
        std::string sprite;
        int width = 0;
        int height = 0;
    };

    Picture adImage;
    // The promoted game's name, a line or two about it, and the label of the
    // button that opens it.
    std::string title;
    std::string text;
    std::string buttonText;
    // Opened on a tap when there is no package id.
    std::string url;
    // The promoted app's Apple store id (carried, not used by this edition).
    std::string appStoreId;
    // The promoted app's Android package name; its store page opens on a tap.
    std::string androidPkgId;
    std::vector<Platform> supportedPlatforms{Platform::iOS};

    bool IsSupportPlatform(Platform platform) const;
};

}  // namespace prism
