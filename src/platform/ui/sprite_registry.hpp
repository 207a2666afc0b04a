#pragma once
// The pictures UI images name in `Image::sprite`. The game's own shapes are
// drawn here at first use, white with soft edges so an image's colour tints
// them, and need no image files: a rounded rectangle and its outline (drawn
// as nine slices, so corners and outline keep their shape at any size), a
// circle, a triangle pointing up, a square, a diamond with facets, a
// five-pointed star, a padlock and the button icons (ICON_SHAPES). Pictures
// made at run time (a cross-promotion ad's image, the style's plates) are
// registered under a name of their own.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.hpp"

namespace prism {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    // Texels at each edge kept at one texel per canvas unit when the sprite
    // is stretched (nine slices); 0 stretches the whole picture.
    float border = 0;
};

class SpriteRegistry {
public:
    static constexpr const char* ROUNDED_RECT = "RoundedRect";
    static constexpr const char* CIRCLE = "Circle";
    static constexpr const char* TRIANGLE = "Triangle";
    static constexpr const char* SQUARE = "Square";
    static constexpr const char* DIAMOND = "Diamond";
    static constexpr const char* STAR = "Star";
    static constexpr const char* ROUNDED_FRAME = "RoundedFrame";
    static constexpr const char* LOCK = "Lock";

    // The process's sprites, shared by every renderer.
    static SpriteRegistry& Shared();

    // The sprite of that name, or null when there is none.
    const Sprite* Find(std::string_view name);
    // Adds or replaces a sprite. Throws std::invalid_argument for an empty
    // name, a null texture or a border that does not fit the texture.
    void Register(std::string name, std::shared_ptr<const Texture> texture, float border = 0);

private:
    void AddBuiltIns();
    std::map<std::string, Sprite, std::less<>> sprites_;
    bool builtInsMade_ = false;
};

}  // namespace prism
