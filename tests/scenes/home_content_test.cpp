// The home scene's data: the mode cards of content/scenes/home.json, the
// panel clips every trigger of the home screen needs and the UI style.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "modes/select_game_panel.hpp"
#include "platform/anim/animation_clip.hpp"
#include "platform/core/content_path.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_layout.hpp"
#include "scenes/templates/lane_colors.hpp"
#include "scenes/templates/mode_card_template.hpp"
#include "scenes/templates/select_game_panel_layout.hpp"
#include "ui/home_controller.hpp"

namespace prism {
namespace {

std::set<std::string> ClipNames(const char* file) {
    std::set<std::string> names;
    for (const auto& clip : AnimationClip::ListFromJson(ReadContentFile(file))) names.insert(clip.name);
    return names;
}

TEST(HomeContent, EveryPanelTriggerAndCardFlipHasItsClip) {
    EXPECT_EQ(ClipNames(HOME_PANELS_CLIPS),
              (std::set<std::string>{HomeController::GO_HOME_TRIGGER, HomeController::GO_SETTING_TRIGGER,
                                     HomeController::GO_SELECT_SCENES_TRIGGER}));
    EXPECT_EQ(ClipNames(MODE_CARDS_CLIPS),
              (std::set<std::string>{SelectGamePanel::NEXT_TRIGGER, SelectGamePanel::PREV_TRIGGER}));
}

// The screens' lane colours come from the style, the road's from the code:
// they must be the same colours, or a bar would not match its lane.
TEST(HomeContent, TheStylesLaneColoursAreTheRoads) {
    const UiStyle& style = UiStyle::Shared();
    const char* lanes[] = {"red", "yellow", "blue"};
    for (std::size_t i = 0; i < LANE_COLORS.size(); ++i) {
        const Color c = style.Palette(lanes[i]);
        EXPECT_EQ(c.r, LANE_COLORS[i].r) << lanes[i];
        EXPECT_EQ(c.g, LANE_COLORS[i].g) << lanes[i];
        EXPECT_EQ(c.b, LANE_COLORS[i].b) << lanes[i];
        EXPECT_EQ(c.a, 1.0f) << lanes[i];
    }
}

TEST(HomeContent, AnUnknownLoaderKindIsRefusedNamingTheCard) {
    ModeCardConfig card;
    card.name = "OddCard";
    card.loader = "teleport";
    try {
        ModeCardTemplate(card);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("OddCard"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("teleport"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace prism
