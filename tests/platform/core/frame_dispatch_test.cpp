// The frame loop visits only the components that can take part in a pass,
// yet a hook that changes other components mid-pass has the same effect as
// if every registered component were walked in registration order: one
// switched on further along runs in this pass, one further back waits for
// the next, one switched off or destroyed further along is skipped, and one
// added waits for the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "recorder.hpp"

namespace prism {
namespace {
using test::CountOf;
using test::Recorder;

// Does something to the target in its first Update.
struct Actor : Component {
    std::function<void()> act;
    void Update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

struct PassCase {
    const char* what;
    // The target registered before the actor, so already passed when the actor acts.
    bool targetFirst;
    // Brings the target into the state before the acting frame.
    std::function<void(GameObject& holder, Recorder& target)> prepare;
    std::function<void(GameObject& holder, Recorder& target)> act;
    // Whether the target's Update runs in the acting frame, and in the next.
    bool runsNow;
    bool runsNext;
};

TEST(FrameDispatch, AChangeMidPassActsAsInAWalkInRegistrationOrder) {
    auto disable = [](GameObject&, Recorder& r) { r.SetEnabled(false); };
    auto enable = [](GameObject&, Recorder& r) { r.SetEnabled(true); };
    auto deactivate = [](GameObject& h, Recorder&) { h.SetActive(false); };
    auto activate = [](GameObject& h, Recorder&) { h.SetActive(true); };
    auto none = [](GameObject&, Recorder&) {};
    auto destroyNow = [](GameObject& h, Recorder&) { DestroyImmediate(h); };
    auto destroyLater = [](GameObject&, Recorder& r) { Destroy(r); };
    const PassCase cases[] = {
        {"enabled further along runs now", false, disable, enable, true, true},
        {"enabled further back waits", true, disable, enable, false, true},
        {"disabled further along is skipped", false, none, disable, false, false},
        {"disabled further back ran already", true, none, disable, true, false},
        {"activated further along runs now", false, deactivate, activate, true, true},
        {"deactivated further along is skipped", false, none, deactivate, false, false},
        {"destroyed at once further along is skipped", false, none, destroyNow, false, false},
        {"destroyed at once further back ran already", true, none, destroyNow, true, false},
        {"marked for destruction further along is skipped", false, none, destroyLater, false, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;  // outlives the engine, whose teardown still logs
        Engine engine;
        GameObject* holder = nullptr;
        Recorder* target = nullptr;
        auto makeTarget = [&] {
            holder = &GameObject::Create("Holder");
            target = &holder->AddComponent<Recorder>(&log, "t");
        };
        if (c.targetFirst) makeTarget();
        auto& actor = GameObject::Create("Actor").AddComponent<Actor>();
        if (!c.targetFirst) makeTarget();
        engine.Frame(0.02f);  // everything starts
        c.prepare(*holder, *target);
        engine.Frame(0.02f);
        log.clear();
        actor.act = [&] { c.act(*holder, *target); };
        engine.Frame(0.02f);
        EXPECT_EQ(CountOf(log, "t.Update"), c.runsNow ? 1 : 0);
        log.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(CountOf(log, "t.Update"), c.runsNext ? 1 : 0);
    }
}

TEST(FrameDispatch, AComponentAddedInAnUpdateStartsAndUpdatesFromTheNextFrame) {
    std::vector<std::string> log;
    Engine engine;
    auto& actor = GameObject::Create("Actor").AddComponent<Actor>();
    engine.Frame(0.02f);
    actor.act = [&] { GameObject::Create("Late").AddComponent<Recorder>(&log, "late"); };
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
                                             "late.Update", "late.LateUpdate"}));
}

// A pooled object switched off and on again keeps its place in the passes,
// whatever the order it was switched back on in.
TEST(FrameDispatch, ReactivatedObjectsKeepTheirRegistrationOrder) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* objects[3];
    const char* ids[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        objects[i] = &GameObject::Create(ids[i]);
        objects[i]->AddComponent<Recorder>(&log, ids[i]);
    }
    engine.Frame(0.02f);
    for (GameObject* o : objects) o->SetActive(false);
    for (int i : {2, 0, 1}) objects[i]->SetActive(true);
    log.clear();
    engine.Frame(0.02f);
    std::vector<std::string> updates;
    for (const auto& e : log)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST(FrameDispatch, MovingUnderAnInactiveParentStopsTheFrameCallsAndMovingBackResumesThem) {
    std::vector<std::string> log;
    Engine engine;
    auto& off = GameObject::Create("Off");
    off.SetActive(false);
    auto& child = GameObject::Create("Child");
    auto& grandchild = GameObject::Create("Grandchild", &child);
    grandchild.AddComponent<Recorder>(&log, "g");
    engine.Frame(0.02f);
    child.SetParent(&off);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    log.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{}));
    child.SetParent(nullptr);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    engine.Frame(0.02f);
    EXPECT_EQ(CountOf(log, "g.Update"), 1);
}

}  // namespace
}  // namespace prism
