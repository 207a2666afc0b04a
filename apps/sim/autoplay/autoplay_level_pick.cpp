#include "autoplay/autoplay_level_pick.hpp"

#include "modes/select_check_point_panel.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {
namespace {
using PressResult = UIEventSystem::PressResult;
}

void AutoplayLevelPick::Finish(std::string outcome) {
    outcome_ = std::move(outcome);
    done_ = true;
    if (outcome_ != "started") Log::Warning("autoplay: level " + label_ + " was not started: " + outcome_);
}

void AutoplayLevelPick::BeforeFrame() {
    if (done_) return;
    SelectCheckPointPanel* panel = FindObjectOfType<SelectCheckPointPanel>();
    // The screen is up once its first frame has sorted the buttons, and
    // ready once Start can be pressed (after a run's reward and ads).
    Button* start = panel ? panel->startButton.Get() : nullptr;
    if (!panel || panel->CheckPointButtons().empty() || !start || !start->IsInteractable()) return;
    CheckPointButton* level = nullptr;
    for (const Ref<CheckPointButton>& button : panel->CheckPointButtons())
        if (button && button->nameTextString == label_) level = button.Get();
    if (!level) return Finish("no such level");
    Button* levelButton = level->gameObject().GetComponent<Button>();
    if (!level->Selected()) {
        const PressResult pressed = levelButton ? UIEventSystem::Current().PressButton(*levelButton) : PressResult::Inactive;
        if (pressed != PressResult::Pressed) return Finish(UIEventSystem::PressResultName(pressed));
        if (!level->Selected()) return Finish("locked");
    }
    const PressResult started = UIEventSystem::Current().PressButton(*start);
    if (started != PressResult::Pressed) return Finish(UIEventSystem::PressResultName(started));
    // Pressed: the level starts once its price has been paid, if it can be.
    Finish(panel->startButton && !panel->startButton->gameObject().activeInHierarchy() ? "started" : "not paid");
}

}  // namespace prism
