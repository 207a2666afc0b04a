/*
 * Reports and traces the game's UI and carries out click actions. ReportHUD takes one reading at
 * the end of the run, while HUDTrace compares each frame with the one before and records only the
 * differences. Clicker finds an object by its path and presses it through the UI event system,
 * keeping refused clicks as well as accepted ones. UISimExtension ties them to the session:
 * StartTrace must come before the first TraceFrame, and without a trace the clicks are still
 * listed in the report.
 */
#include "ui_sim_extension.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/game.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "sim_session.hpp"
#include "ui/game_play_hud_controller.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// Inactive HUDs count, so a hidden one is reported as not visible rather than as missing.
GamePlayHUDController* SceneHUD() { return FindObjectOfType<GamePlayHUDController>(/*includeInactive=*/true); }

Json TextOf(const Ref<Text>& text) { return text ? Json(text->text()) : Json(nullptr); }

Json BarOf(const Ref<Slider>& slider) {
    if (!slider) return nullptr;
    return {{"value", slider->value()}, {"max", slider->maxValue()}};
}

void ReportHUD(Json& report) {
    const GamePlayHUDController* hud = SceneHUD();
    if (!hud) {
        report["hud"] = nullptr;
    } else {
        Json bars = Json::array();
        // A missing slider gives a null entry, so the others keep their index.
        for (const auto& slider : hud->collectedSliders) bars.push_back(BarOf(slider));
        report["hud"] = {{"visible", hud->gameObject().activeInHierarchy()},
                         {"distance", TextOf(hud->distanceText)},
                         {"combo", TextOf(hud->comboText)},
                         {"bars", std::move(bars)}};
    }
    const Game* game = Game::Instance();
    report["paused"] = game ? Json(game->Paused()) : Json(nullptr);
}

// The object at `path` in the active scene, then the other loaded scenes,
// then among the objects kept across loads.
GameObject* FindByPath(const std::string& path, Engine& engine) {
    if (Scene* active = SceneManager::GetActiveScene())
        if (GameObject* found = active->Find(path)) return found;
    for (Scene* scene : engine.LoadedScenes())
        if (GameObject* found = scene->Find(path)) return found;
    return engine.DontDestroyOnLoadScene().Find(path);
}

// Carries out click actions and keeps their outcomes for the report and the trace.
class Clicker {
public:
    void Click(const SimInputAction& action, SimSession& session) {
        const std::string& path = action.argument;
        std::string result;
        GameObject* object = FindByPath(path, session.GetEngine());
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        // The result names what stopped the click: nothing at the path, an object without a
        // Button, or the event system's own answer. Anything but Pressed is warned about, and the
        // run goes on.
        if (!object)
            result = "no object";
        else if (!button)
            result = "no button";
        else
            result = UIEventSystem::PressResultName(UIEventSystem::Current().PressButton(*button));
        if (result != UIEventSystem::PressResultName(UIEventSystem::PressResult::Pressed))
            Log::Warning("sim input line " + std::to_string(action.line) + ": click:" + path + " refused: " + result);
        Json entry = {{"time", SimSeconds(Time::unscaledTime())}, {"path", path}, {"result", result}};
        if (trace) trace->Add("click", {{"path", path}, {"result", result}});
        clicks.push_back(std::move(entry));
    }

    // Set by StartTrace and cleared by End; null in an untraced run, where clicks still fills up
    // for the report.
    SimTrace* trace = nullptr;
    Json clicks = Json::array();
};

// Follows the scene's HUD and the pause flag after every frame and traces
// what a player would see change: the HUD appearing or going, every banner
// shown, every bar that moved, every pause and resume.
class HUDTrace {
public:
    explicit HUDTrace(SimTrace& t) : trace(t) {}

    void Follow() {
        // Comes before the HUD is looked up, because the return for a missing HUD would otherwise
        // skip changes of the pause flag.
        FollowPause();
        // The HUD followed stays the first one found while it lives: any made later comes after it.
        GamePlayHUDController* hud = watched && !watched->IsDestroying() ? watched.Get() : SceneHUD();
        if (hud != watched.Get()) {
            watched = hud;
            // The new HUD may have another animator, so its trigger log is read from the start.
            animator.Reset();
            bannersSeen = 0;
            // A HUD first seen has not had its first frame yet: its state
            // then is the layout's, never shown, so only changes are traced.
            if (hud) {
                visible = hud->gameObject().activeInHierarchy();
                for (std::size_t i = 0; i < bars.size(); ++i) bars[i] = BarOf(hud->collectedSliders[i]);
            }
        }
        if (!hud) return;
        const bool nowVisible = hud->gameObject().activeInHierarchy();
        if (nowVisible != visible) trace.Add("hudVisible", {{"visible", nowVisible}});
        visible = nowVisible;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            Json bar = BarOf(hud->collectedSliders[i]);
            if (bar == bars[i]) continue;
            // Stored before "index" is added, so the next frame compares like with like; otherwise
            // each bar would seem to have changed on every frame.
            bars[i] = bar;
            bar["index"] = i;
            trace.Add("hudBar", bar);
        }
        FollowBanners(*hud);
    }

private:
    void FollowPause() {
        const Game* game = Game::Instance();
        const bool now = game && game->Paused();
        if (now != paused) trace.Add("paused", {{"paused", now}});
        paused = now;
    }
    void FollowBanners(const GamePlayHUDController& hud) {
        // Another animator has a log of its own, to which the count for the former one does not
        // apply.
        if (animator != hud.comboAnim) {
            animator = hud.comboAnim;
            bannersSeen = 0;
        }
        const Animator* a = animator.Get();
        if (!a) return;
        const auto& log = a->triggerLog();
        const std::size_t dropped = a->droppedTriggerRecords();
        // bannersSeen counts from the first record ever logged, dropped ones included, so
        // bannersSeen - dropped is an index into log. With 10 dropped, 5 in the log and 12 seen,
        // indexes 2 to 4 are read and the count ends at 15. With only 8 seen, records 8 and 9 are
        // gone, so the count first moves up to 10.
        if (bannersSeen < dropped) bannersSeen = dropped;
        // The text is read now, not when the trigger fired, so two banners triggered within one
        // frame are traced with the same text.
        for (; bannersSeen - dropped < log.size(); ++bannersSeen)
            if (log[bannersSeen - dropped].name == GamePlayHUDController::SHOW_COMBO_TRIGGER)
                trace.Add("hudBanner", {{"text", TextOf(hud.comboText)}});
    }

    SimTrace& trace;
    Ref<GamePlayHUDController> watched;
    Ref<Animator> animator;
    bool visible = false;
    bool paused = false;
    std::array<Json, GamePlayHUDController::COLOR_COUNT> bars;
    std::size_t bannersSeen = 0;
};

class UISimExtension final : public SimExtension {
public:
    void StartTrace(SimTrace& trace, SimSession&) override {
        clicker.trace = &trace;
        hud.emplace(trace);
    }
    // hud is filled by StartTrace; the session calls both only when it has a trace.
    void TraceFrame() override { hud->Follow(); }
    void Report(Json& report) override {
        ReportHUD(report);
        report["clicks"] = clicker.clicks;
    }
    void End() override {
        // The trace and the game's objects belong to the session, so nothing here keeps pointing
        // at them after the end.
        clicker.trace = nullptr;
        hud.reset();
    }

    bool CarriesOut(SimInputAction::Kind kind) const override { return kind == SimInputAction::Kind::Click; }
    void CarryOut(const SimInputAction& action, SimSession& session) override { clicker.Click(action, session); }

private:
    Clicker clicker;
    std::optional<HUDTrace> hud;
};

}  // namespace

std::unique_ptr<SimExtension> MakeUISimExtension() { return std::make_unique<UISimExtension>(); }

}  // namespace prism
