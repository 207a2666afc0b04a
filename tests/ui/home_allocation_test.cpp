// The home screen waiting for the player allocates nothing once warm, but
// for the start label's fades: each fade is a new tween, and the engine's
// tweens take their driver from the heap as they start.
#include <algorithm>
#include <functional>

#include "allocation_counter.hpp"
#include "home_scene_fixture.hpp"

namespace prism::test {
namespace {

struct Allocations {
    long worst = 0;
    int framesThatAllocated = 0;
};

Allocations Count(int frames, const std::function<void()>& frame) {
    Allocations a;
    for (int i = 0; i < frames; ++i) {
        AllocationCounter::Start();
        frame();
        const long n = AllocationCounter::Stop();
        a.worst = std::max(a.worst, n);
        if (n > 0) ++a.framesThatAllocated;
    }
    return a;
}

class HomeAllocation : public HomeSceneTest {};

TEST_F(HomeAllocation, TheTitleAndTheModeCardsWaitWithoutAllocating) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    Seconds(3);  // the label has blinked: the tweens' room is taken
    // Two seconds of the title: three or four fades of 0.6 s start.
    const Allocations title = Count(120, [this] { Frame(); });
    EXPECT_EQ(title.worst, 1) << "one driver as a fade starts";
    EXPECT_LE(title.framesThatAllocated, 4);

    ASSERT_EQ(Click(std::string(START_PANEL) + "/Start"), UIEventSystem::PressResult::Pressed);
    Seconds(5);  // the panel opened and the next button pulsed
    EXPECT_EQ(Count(120, [this] { Frame(); }).worst, 0) << "the mode cards";
}

}  // namespace
}  // namespace prism::test
