/*
 * Checks GL contexts with and without a window: their size, resizing, reading back and the errors
 * for bad requests. The scene is a single camera that clears to one colour, so a pixel read
 * anywhere in the frame tells whether the frame was drawn. Tests that need a context skip where
 * none can be made.
 */
#include <cstdlib>
#include <stdexcept>

#include "gl_fixture.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/camera.hpp"

namespace prism {
namespace {

void AddSolidCamera(Color color) {
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = color;
}

class GlContextTest : public testing::Test, protected GlFixture {
protected:
    // Also runs after a skipped test, where Finish stops early because there is no renderer.
    void TearDown() override { Finish("GlContextTest"); }
};

TEST_F(GlContextTest, OffscreenFramesFollowTheContextSize) {
    if (!Start(64, 48)) GTEST_SKIP() << skipReason;
    EXPECT_FALSE(renderer->context().hasWindow());
    EXPECT_FALSE(renderer->description().empty());
    AddSolidCamera(Color(0, 0.5f, 1));
    Bitmap frame = Frame();
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    ExpectColor(At(frame, 10, 10), Color(0, 0.5f, 1), 0.01f, "cleared");
    // The new size counts from the next frame on, so a fresh frame is needed before the checks.
    renderer->context().Resize(32, 20);
    frame = Frame();
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(frame.height, 20);
    EXPECT_EQ(Screen::width(), 32) << "the drawable is the screen";
    EXPECT_EQ(Screen::height(), 20);
    ExpectColor(At(frame, 30, 18), Color(0, 0.5f, 1), 0.01f, "cleared after resizing");
}

TEST(GlContext, BadRequestsAreErrors) {
    EXPECT_THROW(GlContext::CreateOffscreen(0, 10), GlContextError);
    EXPECT_THROW(GlContext::CreateWindowed("x", 10, -1), GlContextError);
    Engine engine;
    EXPECT_THROW(engine.AddSystem<GlRenderer>(nullptr), std::invalid_argument);
}

// Start makes offscreen contexts only, so this test builds its own and hands it to the engine. A
// video driver already chosen in the environment is kept.
TEST_F(GlContextTest, WindowedContextPresentsAndReadsBack) {
    // Without a display, SDL's offscreen video driver still gives a window context.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<GlContext> context;
    try {
        context = GlContext::CreateWindowed("Prism Run test", 96, 64);
    } catch (const GlContextError& e) {
        skipReason = std::string("no window GL context can be made here: ") + e.what();
    }
    if (!context) GTEST_SKIP() << skipReason;
    renderer = &engine.AddSystem<GlRenderer>(std::move(context));
    EXPECT_TRUE(renderer->context().hasWindow());
    EXPECT_EQ(renderer->width(), 96);
    AddSolidCamera(Color(1, 0.5f, 0));
    // The first frame goes through the window before the second is read, so reading must still
    // work after a present.
    Frame();
    Bitmap frame = Frame();
    EXPECT_EQ(frame.height, 64);
    ExpectColor(At(frame, 48, 32), Color(1, 0.5f, 0), 0.01f, "cleared");
}

}  // namespace
}  // namespace prism
