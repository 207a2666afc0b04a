/*
 * Lays out the controls for watching a replay: a title, a row of speed buttons, an export button
 * and a text line beside it. One ReplayWatchPanel on the root receives the clicks, so it is added
 * before the buttons that refer to it. The speed buttons come from a table, and the row's width
 * and what follows it are computed from the table's length.
 */
#include "scenes/templates/replay_watch_layout.hpp"

#include <array>

#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/replay_watch_panel.hpp"

namespace prism {
namespace {

constexpr Color TITLE_COLOR{1, 0.85f, 0.3f};
constexpr Vec2 BUTTON_SIZE{140, 110};
constexpr float BUTTON_SPACING = 160;

// The member pointer lets one loop bind each button to its own handler on the shared component.
struct SpeedButton {
    const char* name;
    const char* label;
    void (ReplayWatchPanel::*onClick)();
};
constexpr std::array<SpeedButton, 3> SPEED_BUTTONS = {{
    {"Speed1", "1\u00d7", &ReplayWatchPanel::OnClickSpeed1},
    {"Speed2", "2\u00d7", &ReplayWatchPanel::OnClickSpeed2},
    {"Speed4", "4\u00d7", &ReplayWatchPanel::OnClickSpeed4},
}};

}  // namespace

GameObject& BuildReplayWatchPanel(GameObject& canvas) {
    GameObject& root = StretchUIObject(REPLAY_WATCH_NAME, canvas).gameObject();
    auto& controls = root.AddComponent<ReplayWatchPanel>();
    // As wide as the speed row, 160 * 3 = 480. The height of 220 holds the title's 90 above the
    // buttons' 110, with 20 between.
    GameObject& panel = PlaceUIObject(ReplayWatchPanel::PANEL_CHILD, root, {0, 0}, {0, 0}, {40, 40},
                                      {BUTTON_SPACING * float(SPEED_BUTTONS.size()), 220})
                            .gameObject();
    GameObject& title = PlaceUIObject("Title", panel, {0, 1}, {0, 1}, {0, 0}, {480, 90}).gameObject();
    OutlineText(AddLabel(title, "", 64, TextAnchor::MiddleLeft, TITLE_COLOR));
    title.AddComponent<Localize>().SetTerm("Watch");
    for (std::size_t i = 0; i < SPEED_BUTTONS.size(); ++i) {
        const SpeedButton& entry = SPEED_BUTTONS[i];
        GameObject& object =
            PlaceUIObject(entry.name, panel, {0, 0}, {0, 0}, {BUTTON_SPACING * float(i), 0}, BUTTON_SIZE).gameObject();
        Button& button = AddLabelledButton(object, "secondary", 56);
        // Set directly and without a Localize, since the speed labels are the same in every
        // language.
        object.Find("Label")->GetComponent<Text>()->SetText(entry.label);
        button.onClick.Add(&controls, entry.onClick);
    }
    // Starts where a fourth speed button would, at x 480, so a new table entry pushes it along. It
    // lies past the panel's own width.
    GameObject& exportObject = PlaceUIObject("Export", panel, {0, 0}, {0, 0},
                                             {BUTTON_SPACING * float(SPEED_BUTTONS.size()), 0}, {260, 110})
                                   .gameObject();
    Button& exportButton = AddLabelledButton(exportObject, "secondary", 48);
    exportObject.Find("Label")->AddComponent<Localize>().SetTerm("Export");
    exportButton.onClick.Add(&controls, &ReplayWatchPanel::OnClickExport);
    // The export button ends at 480 + 260 = 740, so the offset of 280 puts this text 20 to its
    // right. It stays empty until something is written through exportedText.
    GameObject& exported = PlaceUIObject("Exported", panel, {0, 0}, {0, 0},
                                         {BUTTON_SPACING * float(SPEED_BUTTONS.size()) + 280, 0}, {900, 110})
                               .gameObject();
    controls.exportedText = &AddLabel(exported, "", 40, TextAnchor::MiddleLeft, TITLE_COLOR);
    return root;
}

}  // namespace prism
