/*
 * Checks the order in which a component's hooks run and what holds them back. On an active object
 * Awake and OnEnable run while the component is added, and Start and the update passes follow in
 * the next frame. Inactive parents, disabled components and templates under construction delay
 * some of these, and the Recorder's log shows what ran and when.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace prism {
namespace {
using test::CountOf;
using test::Recorder;

TEST(Lifecycle, HooksRunInOrderOverTheFirstFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& obj = GameObject::Create("A");
    obj.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                             "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    // Must precede AddComponent, otherwise the component would wake at once.
    parent.SetActive(false);
    child.AddComponent<Recorder>(&log, "c");
    engine.Frame(0.02f);
    EXPECT_TRUE(log.empty()) << "no hooks while the parent is inactive";
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // No frame has run since the activation: SetActive itself calls both hooks before it returns.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(CountOf(log, "c.Awake"), 1);
    // One for each activation, while Awake stays at one.
    EXPECT_EQ(CountOf(log, "c.OnEnable"), 2);
    EXPECT_EQ(CountOf(log, "c.OnDisable"), 1);
}

TEST(Lifecycle, DisabledComponentGetsNoFrameCallsButWakes) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& obj = GameObject::Create("A");
    auto& r = obj.AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable already ran in AddComponent, so disabling adds only OnDisable. Start then
    // waits through all three frames.
    r.SetEnabled(false);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r.SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(CountOf(log, "a.Start"), 1);
    EXPECT_EQ(CountOf(log, "a.Update"), 1);
}

TEST(Lifecycle, TemplateComponentsWakeAfterTheWholeTreeExists) {
    Engine engine;
    // Added before Main and Head are made, so an Awake run straight from AddComponent would find
    // no child.
    struct SeesChild : Component {
        bool sawChild = false;
        void Awake() override { sawChild = gameObject().Find("Main/Head") != nullptr; }
    };
    auto tmpl = MakeTemplate("Player", [](GameObject& o) {
        o.AddComponent<SeesChild>();
        auto& main = GameObject::Create("Main", &o);
        GameObject::Create("Head", &main);
    });
    GameObject& made = Instantiate(*tmpl, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_TRUE(made.GetComponent<SeesChild>()->sawChild);
    EXPECT_EQ(made.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(made.name, "Player");
}

TEST(Lifecycle, ATemplateMadeUnderAParentKeepsItsLocalPlacementUnlessGivenAPosition) {
    Engine engine;
    GameObject& parent = GameObject::Create("Parent");
    // The offset makes local and world placement differ, so mixing them up shows in the numbers
    // below.
    parent.transform().localPosition = Vec3{10, 20, 0};
    auto tmpl = MakeTemplate("Panel", [](GameObject& o) { o.transform().localPosition = Vec3{1, 2, 3}; });
    GameObject& kept = Instantiate(*tmpl, &parent);
    EXPECT_EQ(kept.parent(), &parent);
    EXPECT_EQ(kept.transform().localPosition, (Vec3{1, 2, 3}));
    // A given position is in world space: to stand at the origin under a parent at (10, 20, 0) the
    // local position must be (-10, -20, 0). An explicit zero is thus not the same as giving none.
    GameObject& placed = Instantiate(*tmpl, Vec3{0, 0, 0}, Quat::identity(), &parent);
    EXPECT_EQ(placed.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(placed.transform().localPosition, (Vec3{-10, -20, 0}));
}

TEST(Lifecycle, ATemplateThatThrowsWhileBuiltEndsItsConstruction) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    // The component is added before the throw, so there is a half-built object to deal with.
    auto broken = MakeTemplate("Broken", [&log](GameObject& o) {
        o.AddComponent<Recorder>(&log, "part");
        throw std::runtime_error("missing part");
    });
    EXPECT_THROW(Instantiate(*broken, Vec3{0, 0, 0}, Quat::identity()), std::runtime_error);
    EXPECT_EQ(CountOf(log, "part.Awake"), 1) << "what was built wakes when the build fails";
    // Were construction still open, the object made next would wait for its Awake instead of
    // waking as it is made.
    EXPECT_FALSE(engine.construction().active());
    GameObject::Create("After").AddComponent<Recorder>(&log, "after");
    EXPECT_EQ(CountOf(log, "after.Awake"), 1) << "later objects wake as they are made";
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndOthersGoOn) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Registered before Good, so the exception comes first in the Update pass and would cut off
    // Good's Update if it escaped.
    auto& bad = GameObject::Create("Bad");
    bad.AddComponent<Throws>();
    GameObject::Create("Good").AddComponent<Recorder>(&log, "g");
    engine.Frame(0.02f);
    EXPECT_EQ(CountOf(log, "g.Update"), 1);
    // The entry names the hook, the object and the component type ahead of the exception's own
    // text.
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "Update of Bad (Throws): boom"));
}

TEST(Lifecycle, ComponentLookupsIncludeInactiveOnlyWhenAsked) {
    Engine engine;
    struct Marker : Component {};
    auto& root = GameObject::Create("Root");
    auto& hidden = GameObject::Create("Hidden", &root);
    hidden.AddComponent<Marker>();
    // The object holding the marker is itself inactive, so each plain lookup has to miss it and
    // each one passed true has to find it.
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
    auto& leaf = GameObject::Create("Leaf", &hidden);
    EXPECT_NE(leaf.GetComponentInParent<Marker>(true), nullptr);
    // A search by path needs no flag to pass through an inactive object.
    EXPECT_EQ(root.Find("Hidden/Leaf"), &leaf);
    EXPECT_EQ(root.Find("Hidden/Nope"), nullptr);
    EXPECT_EQ(leaf.Path(), "Root/Hidden/Leaf");
}

}  // namespace
}  // namespace prism
