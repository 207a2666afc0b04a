#pragma once
// The one look every screen is drawn in, read from content (ui/style.json):
//
//   palette      named colours; everything else names its colours from here
//   cornerRadius corner radius of plates and panels, canvas units
//   outlineWidth width of a plate's outline, canvas units
//   text         the outline drawn round every text over the game: colour and width
//   buttons      named button looks, each a colour set (fill, outline, text)
//                for the normal, pressed and disabled states
//   panels       named panel backgrounds: fill and outline
//   icons        the pictures buttons show, each an icon name and the shape
//                the sprite registry draws for it
//
// Reading checks the whole file, so a broken style stops the game at start
// with the file, member and name at fault instead of drawing screens wrongly.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

class SpriteRegistry;

struct UiStateColors {
    Color fill;
    Color outline;
    Color text;
};

struct UiButtonStyle {
    UiStateColors normal;
    UiStateColors pressed;
    UiStateColors disabled;
};

struct UiPanelStyle {
    Color fill;
    Color outline;
};

class UiStyle {
public:
    static constexpr const char* CONTENT_FILE = "ui/style.json";
    // The sprites Apply registers: a plate with the style's corners, and its outline.
    static constexpr const char* PLATE_SPRITE = "StylePlate";
    static constexpr const char* OUTLINE_SPRITE = "StyleOutline";
    // Buttons, panels and icons every screen relies on; a style without one is refused.
    static constexpr const char* REQUIRED_BUTTONS[] = {"primary", "secondary"};
    static constexpr const char* REQUIRED_PANELS[] = {"modal", "hud", "shade", "card"};
    static constexpr const char* REQUIRED_ICONS[] = {"home", "replay", "rank",  "share",
                                                     "settings", "sound", "music", "pause"};

    // The style of CONTENT_FILE, read once per process. Throws std::runtime_error
    // when the file is missing or broken.
    static const UiStyle& Shared();
    // The style of a content file. Throws std::runtime_error when it is missing or broken.
    static UiStyle Load(const std::string& relativePath);
    // Throws std::runtime_error naming `source` and what is wrong.
    static UiStyle Parse(std::string_view json, const std::string& source);

    // Each throws std::out_of_range naming what is not in the style.
    Color Palette(std::string_view name) const;
    const UiButtonStyle& Button(std::string_view name) const;
    const UiPanelStyle& Panel(std::string_view name) const;
    // The sprite name of an icon.
    const std::string& Icon(std::string_view name) const;

    float cornerRadius() const { return cornerRadius_; }
    float outlineWidth() const { return outlineWidth_; }
    Color textOutline() const { return textOutline_; }
    float textOutlineWidth() const { return textOutlineWidth_; }

    // Registers the plate and outline sprites with this style's corners.
    void Apply(SpriteRegistry& sprites) const;

private:
    template <class T>
    struct Named {
        std::string name;
        T value;
    };
    std::vector<Named<Color>> palette_;
    std::vector<Named<UiButtonStyle>> buttons_;
    std::vector<Named<UiPanelStyle>> panels_;
    std::vector<Named<std::string>> icons_;
    float cornerRadius_ = 0;
    float outlineWidth_ = 0;
    Color textOutline_;
    float textOutlineWidth_ = 0;
};

}  // namespace prism
