/*
 * Turns one card's config into a template for a card in the game selection. The loader name is
 * resolved first and decides which loader component the card gets; the paid kind also gets a lock
 * with its price. The Play button then calls the chosen loader through its base type, and the
 * scene-opening animation component is added after its indicator.
 */
#include "scenes/templates/mode_card_template.hpp"

#include <stdexcept>
#include <string>

#include "modes/animation_scene_loader.hpp"
#include "modes/check_point_loader.hpp"
#include "modes/endless_sunset_loader.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

constexpr Vec2 CARD_SIZE{1100, 640};
constexpr Color LOCK_COLOR{0.22f, 0.22f, 0.28f, 0.95f};
constexpr Vec2 PIECE_SIZE{90, 90};
constexpr float PIECE_SPACING = 150;
constexpr const char* UNLOCK_CLIP = "Unlock";

// Used for pictures that are only decoration, so they let taps through to whatever lies beneath.
Image& AddImage(GameObject& o, const char* sprite, Color color) {
    auto& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The lock of the paid card: a plate with one diamond piece per colour of the price.
void BuildLock(GameObject& card, EndlessSunsetLoader& loader) {
    const float y = -40;
    // The plate is created before the pieces so that they lie over it, though it comes last in the
    // loader's list.
    GameObject& lock = PlaceUIObject("Lock3", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {560, 150}).gameObject();
    AddImage(lock, UiStyle::PLATE_SPRITE, LOCK_COLOR);
    lock.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(UNLOCK_CLIP);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Lock" + std::to_string(i);
        // The pieces' centres fall at -180, -30 and 120. The shift of 30 makes room for the prices
        // on their right: pieces and prices together span -225 to 239, close to the middle of the
        // 560-wide plate.
        GameObject& piece = PlaceUIObject(name, card, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {PIECE_SPACING * float(i - 1) - 30, y}, PIECE_SIZE)
                                .gameObject();
        AddImage(piece, SpriteRegistry::DIAMOND, DIAMOND_COLORS[std::size_t(i)]);
        GameObject& price = PlaceUIObject("Price", piece, {1, 0.5f}, {0, 0.5f}, {4, 0}, {70, 70}).gameObject();
        AddLabel(price, "x" + std::to_string(EndlessSunsetLoader::ENTRY_COST[std::size_t(i)]), 44,
                 TextAnchor::MiddleLeft, UiStyle::Shared().Palette("white"));
        // The pieces are children of the card, not of the plate, so the loader needs a pointer to
        // each. Entries 0 to 2 follow the order of the price's colours.
        loader.lockItems.push_back(&piece);
    }
    // Entry 3, matching the number in the plate's name "Lock3".
    loader.lockItems.push_back(&lock);
}

enum class LoaderKind { Scene, CheckPoint, Sunset };

// The match is exact, so "Scene" with a capital is refused. The error names the card, which tells
// which config entry to correct.
LoaderKind ParseLoaderKind(const ModeCardConfig& config) {
    if (config.loader == "scene") return LoaderKind::Scene;
    if (config.loader == "checkpoint") return LoaderKind::CheckPoint;
    if (config.loader == "sunset") return LoaderKind::Sunset;
    throw std::invalid_argument("mode card \"" + config.name + "\": unknown loader \"" + config.loader +
                                "\" (scene, checkpoint or sunset)");
}

// Adds exactly one loader and returns it as the base type, so the caller handles the three kinds
// alike.
SelectGamePanelSceneLoader& AddLoader(GameObject& card, LoaderKind kind) {
    switch (kind) {
        case LoaderKind::CheckPoint: return card.AddComponent<CheckPointLoader>();
        case LoaderKind::Sunset: {
            auto& loader = card.AddComponent<EndlessSunsetLoader>();
            BuildLock(card, loader);
            return loader;
        }
        case LoaderKind::Scene: break;
    }
    // The plain scene kind ends up here; standing after the switch, this also gives the function a
    // return on every path.
    return card.AddComponent<SelectGamePanelSceneLoader>();
}

}  // namespace

TemplateRef ModeCardTemplate(const ModeCardConfig& config) {
    // Resolved outside the builder, so a wrong loader name throws when the template is requested
    // and not when a card is built.
    const LoaderKind kind = ParseLoaderKind(config);
    // The builder holds its own copy of the config, which keeps the c_str() pointers below valid
    // while it runs.
    return MakeTemplate(config.name, [config, kind](GameObject& o) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetSizeDelta(CARD_SIZE);
        // The card's own colour in the style's frame.
        AddPanelPlate(o, "card").color = config.color;
        OutlineText(BuildTermText("Title", o, {0.5f, 1}, {0, -80}, {1000, 110}, config.title.c_str(),
                                  home_style::HEADING_FONT, UiStyle::Shared().Palette("white")));
        BuildTermText("Text", o, {0.5f, 1}, {0, -200}, {1000, 120}, config.text.c_str(), home_style::DETAIL_FONT,
                      UiStyle::Shared().Palette("white"));
        SelectGamePanelSceneLoader& loader = AddLoader(o, kind);
        loader.scene = config.scene;

        Button& play = BuildTermButton("Play", o, {0.5f, 0}, {0, 110}, {520, 140}, "Play",
                                       "primary");
        // The loader sits on the same card as the button, so the captured reference lasts as long
        // as the card.
        play.onClick.Add(&loader, [&loader] { loader.LoadScene(); });
        AddKeyShortcut(play, KeyCode::Return);

        // Stands to the right of Play at the same height: the button ends 260 units from the
        // card's middle and the star spans 305 to 415, inside the card's half width of 550.
        GameObject& indicator =
            PlaceUIObject(AnimationSceneLoader::INDICATOR_CHILD, o, {0.5f, 0}, {0.5f, 0.5f}, {360, 110}, {110, 110})
                .gameObject();
        AddImage(indicator, SpriteRegistry::STAR, UiStyle::Shared().Palette("white"));
        o.AddComponent<AnimationSceneLoader>().openSceneAfterDone = config.openSceneAfterDone;
    });
}

}  // namespace prism
