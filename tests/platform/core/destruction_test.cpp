/*
 * Checks when destroyed objects and components go away and which hooks they still get. Destroy
 * only marks its target and the frame carries it out, while DestroyImmediate acts within the call.
 * A Ref shows the outcome by reading null once its target is gone.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace prism {
namespace {
using test::CountOf;
using test::Recorder;

TEST(Destruction, DeferredUntilEndOfFrameThenRefsReadNull) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& obj = GameObject::Create("A");
    auto& child = GameObject::Create("B", &obj);
    Ref<GameObject> ref(&obj);
    Ref<Recorder> childRec(&child.AddComponent<Recorder>(&log, "b"));
    engine.Frame(0.02f);
    // Only the parent is marked; the child and its component must go with it.
    Destroy(obj);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(CountOf(log, "b.OnDisable"), 1);
    EXPECT_EQ(CountOf(log, "b.OnDestroy"), 1);
    EXPECT_THROW(childRec->Note("x"), NullReferenceError);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Destruction, DestroyedComponentLeavesObject) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& obj = GameObject::Create("A");
    auto& r = obj.AddComponent<Recorder>(&log, "a");
    Destroy(r);
    Destroy(r);  // twice is harmless
    // Awake already ran when the component was added, so OnDestroy is due, and exactly once
    // despite the two calls.
    engine.Frame(0.02f);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CountOf(log, "a.OnDestroy"), 1);
    EXPECT_EQ(CountOf(log, "a.Update"), 0) << "a component destroyed before its first frame never updates";
}

TEST(Destruction, NeverAwokenComponentGetsNoOnDestroy) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& obj = GameObject::Create("A");
    // Must come before AddComponent: on an active object the component would wake as it is added
    // and then be owed an OnDestroy.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&log, "a");
    DestroyImmediate(obj);
    EXPECT_TRUE(log.empty());
}

TEST(Destruction, DontDestroyOnLoadSurvivesSceneLoad) {
    Engine engine;
    SceneManager::Register("One", [](Scene&) { GameObject::Create("InOne"); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("InTwo"); });
    SceneManager::LoadScene("One");
    engine.Frame(0.02f);
    // Made while scene One is active, so without the next call it would belong to what the load of
    // Two clears away.
    auto& kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(&kept);
    Ref<GameObject> inOne(SceneManager::GetActiveScene()->Find("InOne"));
    // Without this, a failed Find would leave the Ref null and the later check that it was
    // unloaded would pass for the wrong reason.
    ASSERT_TRUE(inOne);
    SceneManager::LoadScene("Two");
    engine.Frame(0.02f);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(inOne);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

}  // namespace
}  // namespace prism
