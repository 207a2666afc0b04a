/*
 * Builds the web portal's objects and its ranking panel, and settles which ad-free date they get.
 * A date set through SetPortalNoAdDate wins over the one in the content file. GameKettoTemplate
 * fixes both the date and the panel template when it is called, so the date has to be set before
 * that; a later change does not reach a template already made.
 */
#include "scenes/templates/portal_templates.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/content_path.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "social/game_ketto.hpp"
#include "social/game_ketto_bridge.hpp"
#include "social/leaderboard_panel_ketto.hpp"

namespace prism {
namespace {

using Panel = LeaderboardPanelKetto;

constexpr Color SHADE_COLOR{0.04f, 0.05f, 0.09f, 0.75f};
constexpr Color FRAME_COLOR{0.13f, 0.15f, 0.23f, 0.97f};
constexpr Color TEXT_COLOR{0.9f, 0.92f, 0.97f};
constexpr Vec2 FRAME_SIZE{1100, 860};
constexpr Vec2 BUTTON_SIZE{300, 96};
constexpr float MARGIN = 36;

// A function-local static, so it is constructed on first use whichever caller comes first. No
// value means that no date was set; an empty string counts as a set date and is used as it is.
std::optional<std::string>& PageDate() {
    static std::optional<std::string> date;
    return date;
}

// With a page date the config file is not even read. Otherwise a malformed file or a date that is
// not a string throws, while a missing key just gives an empty string.
std::string NoAdVersionLimitDateString() {
    if (PageDate()) return *PageDate();
    // The last argument turns off the parser's exceptions: bad input comes back as a discarded
    // value, which the next check reports with the file's name.
    const auto config = nlohmann::json::parse(ReadContentFile(PORTAL_CONFIG), nullptr, false);
    if (config.is_discarded() || !config.is_object())
        throw std::runtime_error(std::string(PORTAL_CONFIG) + ": not a JSON object");
    const auto it = config.find("noAdVersionLimitDateString");
    if (it == config.end()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string(PORTAL_CONFIG) + ": noAdVersionLimitDateString is not a text");
    return it->get<std::string>();
}

void AddPanelButton(GameObject& frame, const char* name, const char* label, Vec2 anchor, Vec2 pivot, Vec2 position) {
    GameObject& object = PlaceUIObject(name, frame, anchor, pivot, position, BUTTON_SIZE).gameObject();
    AddLabelledButton(object, "secondary", 40);
    object.Find("Label")->GetComponent<Text>()->SetText(label);
}

}  // namespace

void SetPortalNoAdDate(std::optional<std::string> date) { PageDate() = std::move(date); }

TemplateRef LeaderboardPanelKettoTemplate() {
    return MakeTemplate("LeaderboardPanelKetto", [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        // Anchored to the parent's opposite corners with no extra size, so the shade covers the
        // whole parent at any screen size.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The shade catches every tap, so nothing behind the panel reacts.
        root.AddComponent<Image>().color = SHADE_COLOR;
        GameObject& frame = PlaceUIObject(Panel::FRAME, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, FRAME_SIZE).gameObject();
        Image& frameImage = frame.AddComponent<Image>();
        frameImage.color = FRAME_COLOR;
        frameImage.sprite = SpriteRegistry::ROUNDED_RECT;
        GameObject& title = PlaceUIObject("Title", frame, {0.5f, 1}, {0.5f, 1}, {0, -MARGIN},
                                          {FRAME_SIZE.x - 2 * BUTTON_SIZE.x, BUTTON_SIZE.y})
                                .gameObject();
        AddLabel(title, "Ranking", 64, TextAnchor::MiddleCenter, Color::white());
        // The height leaves room for a row of button height above and below, with three margins:
        // 860 - 108 - 192 = 560. Centred in the frame, the list starts 150 from its top, while the
        // title row ends at 36 + 96 = 132.
        GameObject& list = PlaceUIObject("RankList", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {FRAME_SIZE.x - 2 * MARGIN, FRAME_SIZE.y - 3 * MARGIN - 2 * BUTTON_SIZE.y})
                               .gameObject();
        auto& panel = root.AddComponent<Panel>();
        // The label starts empty; the panel component gets a pointer to it for the ranking text.
        panel.rankListText = &AddLabel(list, "", 44, TextAnchor::UpperCenter, TEXT_COLOR);
        AddPanelButton(frame, "CloseButton", "Close", {1, 1}, {1, 1}, {-MARGIN * 0.6f, -MARGIN * 0.6f});
        AddPanelButton(frame, "MoreGameButton", "More Games", {0.5f, 0}, {0.5f, 0}, {0, MARGIN});
    });
}

TemplateRef GameKettoTemplate() {
    // Both captures are evaluated here, once per call, so a faulty config throws while the
    // template is made and not while an object is built.
    return MakeTemplate("GameKetto", [date = NoAdVersionLimitDateString(), panel = LeaderboardPanelKettoTemplate()](
                                         GameObject& o) {
        auto& ketto = o.AddComponent<GameKetto>();
        ketto.leaderBoardTemplate = panel;
        ketto.noAdVersionLimitDateString = date;
    });
}

TemplateRef GameKettoBridgeTemplate() {
    return MakeTemplate(GameKettoBridge::OBJECT_NAME, [](GameObject& o) {
        o.AddComponent<GameKettoBridge>();
    });
}

}  // namespace prism
