// A warm frame of the main game, drawn with its UI, allocates nothing: the
// draw lists, batches and glyph layouts keep their storage between frames.
#include "allocation_counter.hpp"
#include "main_game_frame.hpp"

namespace prism {
namespace {

TEST_F(MainGameFrame, AWarmFrameDrawsWithoutAllocating) {
    RunToTheFirstLanding();
    // Warm: every digit of the distance has been shown (a glyph is kept from its first use).
    for (int i = 0; i < 180; ++i) {
        engine.Frame(DT);
        renderer->Render();
    }
    long worst = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(DT);
        test::AllocationCounter::Start();
        renderer->Render();
        worst = std::max(worst, test::AllocationCounter::Stop());
    }
    EXPECT_EQ(worst, 0);
}

}  // namespace
}  // namespace prism
