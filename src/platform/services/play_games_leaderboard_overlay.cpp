/*
 * Builds the leaderboard screen in one go from entries the caller has already ranked and cut to
 * length, and keeps just the row texts from them. Create makes a canvas, a full-screen panel, the
 * text lines and a close button, all under one root object. The overlay component sits on that
 * root, so destroying its game object closes the whole screen.
 */
#include "platform/services/play_games_leaderboard_overlay.hpp"

#include "platform/core/game_object.hpp"
#include "platform/services/play_games_platform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

const Color PANEL_COLOR{0.06f, 0.35f, 0.22f, 0.96f};
const Color TEXT_COLOR = Color::white();
const Color SELF_COLOR{1.0f, 0.85f, 0.3f, 1};
const Color BUTTON_COLOR{0.1f, 0.1f, 0.1f, 0.85f};
// In fractions of the panel's height: row 0 sits at 0.72, row 1 at 0.66, and row 9, the last that
// OVERLAY_ROWS allows, at 0.72 - 9 * 0.06 = 0.18.
constexpr float ROW_SPACING = 0.06f;

Text& AddLine(GameObject& parent, const std::string& name, Vec2 anchor, int fontSize, const std::string& text,
              Color color) {
    GameObject& o = CreateUIObject(name, &parent);
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    // Both anchors are one point, so the size delta is the box's full size; font size 44 gives a
    // height of 66.
    rt.SetSizeDelta({1600, float(fontSize) * 1.5f});
    auto& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    // Player names go through here and are shown as they are, with no markup read from them.
    t.richText = false;
    t.color = color;
    // Lines take no taps, so one on the "Close" label reaches the button's image beneath it.
    t.raycastTarget = false;
    t.SetText(text);
    return t;
}

}  // namespace

PlayGamesLeaderboardOverlay& PlayGamesLeaderboardOverlay::Create(const std::string& board,
                                                                 const std::vector<PlayGamesScore>& scores,
                                                                 const std::string& playerId) {
    GameObject& root = CreateUIObject("PlayGamesLeaderboard", nullptr);
    root.AddComponent<Canvas>().sortingOrder = PlayGamesPlatform::OVERLAY_SORTING_ORDER;
    root.AddComponent<CanvasScaler>();
    GameObject& panel = CreateUIObject("Panel", &root);
    auto& panelRect = *panel.GetComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the panel over the whole canvas.
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    panel.AddComponent<Image>().color = PANEL_COLOR;

    auto& overlay = root.AddComponent<PlayGamesLeaderboardOverlay>();
    AddLine(panel, "Title", {0.5f, 0.9f}, 72, "Google Play Games (test service)", TEXT_COLOR);
    AddLine(panel, "Board", {0.5f, 0.82f}, 44, "Leaderboard " + board, TEXT_COLOR);
    if (scores.empty()) AddLine(panel, "Empty", {0.5f, 0.6f}, 48, "No scores yet", TEXT_COLOR);
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const PlayGamesScore& s = scores[i];
        overlay.rows_.push_back(std::to_string(s.rank) + ". " + s.userName + "  " + std::to_string(s.value));
        AddLine(panel, "Row" + std::to_string(i), {0.5f, 0.72f - ROW_SPACING * float(i)}, 44, overlay.rows_.back(),
                s.userId == playerId ? SELF_COLOR : TEXT_COLOR);
    }

    GameObject& buttonObject = CreateUIObject("CloseButton", &panel);
    auto& buttonRect = *buttonObject.GetComponent<RectTransform>();
    buttonRect.SetAnchors({0.9f, 0.9f}, {0.9f, 0.9f});
    buttonRect.SetSizeDelta({240, 100});
    buttonObject.AddComponent<Image>().color = BUTTON_COLOR;
    auto& button = buttonObject.AddComponent<Button>();
    AddLine(buttonObject, "Label", {0.5f, 0.5f}, 44, "Close", TEXT_COLOR);
    button.onClick.Add(&overlay, &PlayGamesLeaderboardOverlay::OnClickClose);
    DontDestroyOnLoad(root);
    return overlay;
}

void PlayGamesLeaderboardOverlay::OnClickClose() { Destroy(gameObject()); }

}  // namespace prism
