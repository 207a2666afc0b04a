/*
 * Reads the UI style from JSON, checks it, and answers lookups by name. Parse fills plain records
 * first, checks them, and only then builds the UiStyle with palette names replaced by colours, so
 * a style that is returned has no unresolved colour. Apply checks the icons against a sprite
 * registry and draws the plate and outline sprites. Shared does both steps on first use and keeps
 * the result.
 */
#include "platform/ui/ui_style.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/content_path.hpp"
#include "platform/json/json_record.hpp"
#include "platform/ui/sprite_raster.hpp"
#include "platform/ui/sprite_registry.hpp"

namespace prism {
namespace {

using json_value::REQUIRED;

// The file's form: colours are palette names until they are looked up.
struct StateRecord {
    std::string fill, outline, text;
    template <class V>
    void Members(V& v) {
        v("fill", fill, REQUIRED);
        v("outline", outline, REQUIRED);
        v("text", text, REQUIRED);
    }
};
struct ButtonRecord {
    std::string name;
    StateRecord normal, pressed, disabled;
    template <class V>
    void Members(V& v) {
        v("name", name, REQUIRED);
        // The states are not marked REQUIRED as the name is; colour names left empty here go to
        // the palette lookup in Parse, which throws for a name it does not find.
        v("normal", normal);
        v("pressed", pressed);
        v("disabled", disabled);
    }
};
struct PanelRecord {
    std::string name, fill, outline;
    template <class V>
    void Members(V& v) {
        v("name", name, REQUIRED);
        v("fill", fill, REQUIRED);
        v("outline", outline, REQUIRED);
    }
};
struct IconRecord {
    std::string name, sprite;
    template <class V>
    void Members(V& v) {
        v("name", name, REQUIRED);
        v("sprite", sprite, REQUIRED);
    }
};
struct PaletteRecord {
    std::string name;
    // The negative alpha marks a colour the file did not give; Parse refuses an entry that still
    // has it.
    Color color{-1, -1, -1, -1};
    template <class V>
    void Members(V& v) {
        v("name", name, REQUIRED);
        v("color", color);
    }
};
struct TextRecord {
    std::string outline;
    // Lies outside the accepted range of 0 to 16, so a missing width can be told from a width of
    // 0, which is valid.
    float outlineWidth = -1;
    template <class V>
    void Members(V& v) {
        v("outline", outline, REQUIRED);
        v("outlineWidth", outlineWidth, json_value::Range<float>{0, 16});
    }
};
struct StyleRecord {
    std::vector<PaletteRecord> palette;
    // This and the width below start at -1 for the same reason: 0 is a value the file may give.
    float cornerRadius = -1;
    float outlineWidth = -1;
    TextRecord text;
    std::vector<ButtonRecord> buttons;
    std::vector<PanelRecord> panels;
    std::vector<IconRecord> icons;
    template <class V>
    void Members(V& v) {
        v("palette", palette);
        v("cornerRadius", cornerRadius, json_value::Range<float>{0, 64});
        v("outlineWidth", outlineWidth, json_value::Range<float>{0, 32});
        v("text", text);
        v("buttons", buttons);
        v("panels", panels);
        v("icons", icons);
    }
};

// Returns the first entry of that name, or end(). CheckNames relies on getting the first one, and
// any element type with a `name` member will do, so the records and the finished style share it.
template <class T>
auto FindNamed(const std::vector<T>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const T& entry) { return entry.name == name; });
}

// A list whose names are all different, and holds every required one.
template <class T, class Names>
void CheckNames(const std::vector<T>& list, const char* member, const Names& required, const std::string& source) {
    // An entry is a repeat when the search for its name stops at an earlier one: in primary,
    // secondary, primary the search for index 2 stops at index 0 and throws.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (FindNamed(list, list[i].name) != list.begin() + std::ptrdiff_t(i))
            throw std::runtime_error(source + ": " + member + " has \"" + list[i].name + "\" twice");
    for (const char* name : required)
        if (FindNamed(list, name) == list.end())
            throw std::runtime_error(source + ": " + member + " has no \"" + name + "\"");
}

// The float of a member the file must give (read with an impossible default).
void CheckGiven(float value, const std::string& source, const char* member) {
    // Zero passes, since only the negative default counts as missing.
    if (value < 0) throw std::runtime_error(source + ": " + member + " is missing");
}

}  // namespace

const UiStyle& UiStyle::Shared() {
    // A local static is initialised once even when threads race to the first call. If Load or
    // Apply throws, it stays uninitialised and the next call tries again. Apply runs inside the
    // initialiser, so a caller holding the shared style can count on its sprites being registered.
    static const UiStyle style = [] {
        UiStyle s = Load(CONTENT_FILE);
        s.Apply(SpriteRegistry::Shared());
        return s;
    }();
    return style;
}

UiStyle UiStyle::Load(const std::string& relativePath) { return Parse(ReadContentFile(relativePath), relativePath); }

UiStyle UiStyle::Parse(std::string_view json, const std::string& source) {
    StyleRecord record;
    std::string error;
    if (!JsonRecord::Read(json, record, &error)) throw std::runtime_error(source + ": " + error);
    if (record.palette.empty()) throw std::runtime_error(source + ": palette is missing or empty");
    // No colour name is required in itself, but repeats are refused, because a lookup would
    // silently take the first of them.
    CheckNames(record.palette, "palette", std::array<const char*, 0>{}, source);
    for (const PaletteRecord& entry : record.palette)
        if (entry.color.a < 0) throw std::runtime_error(source + ": palette \"" + entry.name + "\" has no color");
    CheckGiven(record.cornerRadius, source, "cornerRadius");
    CheckGiven(record.outlineWidth, source, "outlineWidth");
    CheckGiven(record.text.outlineWidth, source, "text.outlineWidth");
    // Equal values pass: a radius of 8 takes an outline of 8 but not of 9, and a radius of 0
    // allows only an outline of 0.
    if (record.outlineWidth > record.cornerRadius)
        throw std::runtime_error(source + ": outlineWidth is wider than cornerRadius");
    CheckNames(record.buttons, "buttons", REQUIRED_BUTTONS, source);
    CheckNames(record.panels, "panels", REQUIRED_PANELS, source);
    CheckNames(record.icons, "icons", REQUIRED_ICONS, source);

    UiStyle style;
    // Filled before anything else, because the `colour` lambda below searches this list and not
    // the record.
    for (const PaletteRecord& entry : record.palette) style.palette_.push_back({entry.name, entry.color});
    // Returns a copy of the colour, so the finished looks do not depend on the palette; `user`
    // only tells the error message who asked.
    const auto colour = [&](const std::string& name, const std::string& user) {
        auto it = FindNamed(style.palette_, name);
        if (it == style.palette_.end())
            throw std::runtime_error(source + ": " + user + " names colour \"" + name +
                                     "\", which the palette has not");
        return it->value;
    };
    const auto state = [&](const StateRecord& s, const std::string& user) {
        return UiStateColors{colour(s.fill, user), colour(s.outline, user), colour(s.text, user)};
    };
    for (const ButtonRecord& b : record.buttons) {
        const std::string user = "button \"" + b.name + "\"";
        // The states are given by position and share one type, so swapping two would still
        // compile; keep them in the order of UiButtonStyle. The same holds for the colours in
        // `state`.
        style.buttons_.push_back({b.name, {state(b.normal, user + " normal"), state(b.pressed, user + " pressed"),
                                           state(b.disabled, user + " disabled")}});
    }
    for (const PanelRecord& p : record.panels)
        style.panels_.push_back({p.name, {colour(p.fill, "panel \"" + p.name + "\""),
                                          colour(p.outline, "panel \"" + p.name + "\"")}});
    // Sprite names are taken over without a check, as Parse has no registry to ask; Apply does
    // that check.
    for (const IconRecord& i : record.icons) style.icons_.push_back({i.name, i.sprite});
    style.cornerRadius_ = record.cornerRadius;
    style.outlineWidth_ = record.outlineWidth;
    style.textOutline_ = colour(record.text.outline, "text");
    style.textOutlineWidth_ = record.text.outlineWidth;
    return style;
}

namespace {

// A missing name throws instead of giving a fallback. The reference points into the style's own
// list, so it must not outlive the style.
template <class T>
const T& Lookup(const std::vector<T>& list, std::string_view name, const char* what) {
    auto it = FindNamed(list, name);
    if (it == list.end())
        throw std::out_of_range(std::string("the UI style has no ") + what + " \"" + std::string(name) + "\"");
    return *it;
}

}  // namespace

// Palette hands out a copy, while the three lookups below return references into this style.
Color UiStyle::Palette(std::string_view name) const { return Lookup(palette_, name, "colour").value; }
const UiButtonStyle& UiStyle::Button(std::string_view name) const { return Lookup(buttons_, name, "button").value; }
const UiPanelStyle& UiStyle::Panel(std::string_view name) const { return Lookup(panels_, name, "panel").value; }
const std::string& UiStyle::Icon(std::string_view name) const { return Lookup(icons_, name, "icon").value; }

void UiStyle::Apply(SpriteRegistry& sprites) const {
    // All icons are checked before the first Register, so a style with an unknown icon throws
    // without having registered either sprite.
    for (const auto& icon : icons_)
        if (!sprites.Find(icon.value))
            throw std::runtime_error(std::string(CONTENT_FILE) + ": icon \"" + icon.name + "\" names sprite \"" +
                                     icon.value + "\", which is not known");
    // One texel per canvas unit at the corners, with room for the stretched middle.
    const float radius = std::max(cornerRadius_, 1.0f);
    // The radius is rounded up before doubling, which leaves at least 4 texels between the
    // corners: 12.5 gives 13 * 2 + 4 = 30, and a radius of 0, raised to 1 above, gives 6.
    const int side = int(std::ceil(radius)) * 2 + 4;
    const float s = float(side), width = outlineWidth_;
    // Both shapes use the same side and radius, so that the outline fits the plate's edge.
    const auto plate = [=](float x, float y) { return InRoundedSquare(x, y, s, radius); };
    const auto outline = [=](float x, float y) { return InRoundedSquareFrame(x, y, s, radius, width); };
    sprites.Register(PLATE_SPRITE, RasterizeSprite(side, plate), radius);
    sprites.Register(OUTLINE_SPRITE, RasterizeSprite(side, outline), radius);
}

}  // namespace prism
