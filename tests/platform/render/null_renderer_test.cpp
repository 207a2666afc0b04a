/*
 * Tests the renderer that draws nothing but still does the counting: cameras, meshes drawn or
 * culled, draw calls, triangles and UI commands. A test builds a scene, runs one or more engine
 * frames and reads the statistics of the last one. The fixture supplies the engine with the
 * renderer attached, plus helpers for a camera and a mesh object. The later tests cover screen
 * captures and the lifetime of UI sources, which register with the renderer but are owned by the
 * test.
 */
#include "platform/render/null_renderer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/render/sky_material.hpp"

namespace prism {
namespace {

class NullRendererTest : public testing::Test {
protected:
    // The screen size is shared state that some tests change, so each test starts by setting it
    // again.
    void SetUp() override { Screen::SetSize(320, 200); }

    GameObject& AddCamera(Vec3 position = {0, 0, -10}) {
        auto& o = GameObject::Create("Main Camera");
        o.tag = Camera::MAIN_CAMERA_TAG;
        o.transform().localPosition = position;
        o.AddComponent<Camera>();
        return o;
    }
    // Each call makes a material of its own, so objects that share a mesh and a colour still hold
    // different Material instances.
    MeshRenderer& AddMesh(const std::shared_ptr<const Mesh>& mesh, Vec3 position, Color color = Color::white()) {
        auto& o = GameObject::Create(mesh->name);
        o.transform().localPosition = position;
        o.AddComponent<MeshFilter>(mesh);
        return o.AddComponent<MeshRenderer>(std::make_shared<Material>("M", color));
    }

    // The engine must be declared before the reference, since members are initialised in order and
    // AddSystem is called on it.
    Engine engine;
    NullRenderer& renderer = engine.AddSystem<NullRenderer>();
};

TEST_F(NullRendererTest, CountsWhatWouldBeDrawn) {
    AddCamera();
    for (int i = 0; i < 5; ++i) AddMesh(PrimitiveMeshes::Cube(), {float(i) - 2, 0, 0});
    AddMesh(PrimitiveMeshes::Coin(), {0, 1, 0});
    AddMesh(PrimitiveMeshes::Coin(), {1, 1, 0});
    AddMesh(PrimitiveMeshes::Cube(), {0, -1, 0}, Color(1, 1, 1, 0.5f));  // transparent: drawn on its own
    engine.Frame(0.02f);
    const RenderStats& s = renderer.stats();
    EXPECT_EQ(s.cameras, 1);
    // Five cubes, two coins and the transparent cube make 8. The seven opaque ones take two calls,
    // one per mesh, although their materials are separate objects.
    EXPECT_EQ(s.meshesDrawn, 8);
    EXPECT_EQ(s.drawCalls, 3) << "cubes, coins, the transparent cube; no sky without a sky material";
    EXPECT_EQ(s.triangles,
              int64_t(6 * PrimitiveMeshes::Cube()->triangleCount() + 2 * PrimitiveMeshes::Coin()->triangleCount()));
}

TEST_F(NullRendererTest, SkipsWhatIsHiddenDisabledOrOutOfView) {
    AddCamera();
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 0});
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, -20});   // behind the camera
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 2000});  // past the far plane
    AddMesh(PrimitiveMeshes::Cube(), {40, 0, 0});    // far off to the side
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 0}).SetEnabled(false);
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 0}).gameObject().SetActive(false);
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 0}).gameObject().GetComponent<MeshFilter>()->mesh = nullptr;
    auto empty = std::make_shared<Mesh>("Empty");
    AddMesh(empty, {0, 0, 0});
    // A big object whose centre is out of view but which reaches into it is drawn.
    AddMesh(PrimitiveMeshes::Cube(), {12, 0, 0}).transform().localScale = {10, 10, 10};
    engine.Frame(0.02f);
    // Drawn are the cube at the origin and the big one. The three cubes out of view count as
    // culled, while the disabled, inactive, meshless and empty ones count as neither.
    EXPECT_EQ(renderer.stats().meshesDrawn, 2);
    EXPECT_EQ(renderer.stats().meshesCulled, 3);
}

TEST_F(NullRendererTest, BrokenMeshIsLoggedOnceAndNotDrawn) {
    AddCamera();
    // A copy is used so that the name and colours can change without touching the built-in cube
    // that other tests use.
    auto mesh = std::make_shared<Mesh>(*PrimitiveMeshes::Cube());
    mesh->name = "Broken";
    mesh->SetColors(std::vector<Color>(3, Color::white()));
    AddMesh(mesh, {0, 0, 0});
    // Three frames meet the same broken mesh, yet the log must hold a single error. Once the
    // colour count matches the vertices, the mesh is drawn again.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(renderer.stats().meshesDrawn, 0);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    const std::size_t n = mesh->vertices().size();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "mesh 'Broken' has 3 colours for " + std::to_string(n) + " vertices"));
    mesh->SetColors(std::vector<Color>(n, Color::white()));
    engine.Frame(0.02f);
    EXPECT_EQ(renderer.stats().meshesDrawn, 1);
}

TEST_F(NullRendererTest, EveryEnabledCameraRendersAndTheSkyCountsAsADrawCall) {
    auto& main = AddCamera();
    auto& second = GameObject::Create("Second");
    // This camera clears only depth, so it adds no sky call: 2 calls for the main camera plus 1
    // here make 3.
    second.AddComponent<Camera>().clearFlags = Camera::ClearFlags::Depth;
    AddMesh(PrimitiveMeshes::Cube(), {0, 0, 0});
    GameObject::Create("Environment").AddComponent<RenderSettings>().skybox =
        SkyMaterial::Create(Color(0, 0, 1), Color(1, 1, 1), Color(0, 0, 0));
    engine.Frame(0.02f);
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(renderer.stats().drawCalls, 3) << "sky and cube for the main camera, the cube for the second";
    EXPECT_EQ(Camera::main(), main.GetComponent<Camera>());
    main.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "the second camera is not tagged";
    engine.Frame(0.02f);
    EXPECT_EQ(renderer.stats().cameras, 1);
}

TEST_F(NullRendererTest, ScreenCaptureGivesABlankImageOfTheScreenSize) {
    AddCamera();
    engine.Frame(0.02f);
    Bitmap shot = ScreenCapture::CaptureScreenshotAsBitmap();
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    EXPECT_EQ(shot.channels, 3);
    // All 320 * 200 * 3 = 192000 bytes are zero.
    EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), 0), 320 * 200 * 3);
    Screen::SetSize(64, 32);
    // No frame runs after the resize, so the capture takes its size from the screen at the time of
    // the call.
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsBitmap().width, 64);
}

TEST(ScreenCapture, WithoutARendererIsAnError) {
    Engine engine;
    EXPECT_THROW(ScreenCapture::CaptureScreenshotAsBitmap(), std::logic_error);
}

struct RecordingSource : UiDrawSource {
    void FillDrawList(UiDrawList& list, int w, int h) override {
        ++calls;
        width = w;
        height = h;
        list.AddQuad({0, 0, float(w), 20}, Color(0, 0, 0, 0.5f));
        list.AddText("42 m", {10, 2}, 16, Color::white());
        // Throws only after both commands are in the list, so a failing source leaves finished
        // commands behind.
        if (fail) throw std::runtime_error("layout broke");
    }
    int calls = 0, width = 0, height = 0;
    bool fail = false;
};

TEST_F(NullRendererTest, UiSourcesFillTheDrawListEachFrame) {
    RecordingSource a, b;
    renderer.AddUiSource(a);
    renderer.AddUiSource(b);
    renderer.AddUiSource(a);  // once only
    engine.Frame(0.02f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 200);
    EXPECT_EQ(renderer.stats().uiCommands, 4);
    EXPECT_EQ(renderer.uiDrawList().TextOf(renderer.uiDrawList().commands()[1]), "42 m");
    Screen::SetSize(400, 300);
    engine.Frame(0.02f);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.width, 400) << "the size of the frame being drawn";

    // A failing source is logged; the frame and the other sources go on.
    a.fail = true;
    engine.Frame(0.02f);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "layout broke"));
    EXPECT_EQ(b.calls, 3);
    // Still two commands from each source: what a added before it threw stays in the list.
    EXPECT_EQ(renderer.stats().uiCommands, 4);

    {
        RecordingSource shortLived;
        renderer.AddUiSource(shortLived);
        engine.Frame(0.02f);
        EXPECT_EQ(shortLived.calls, 1);
    }  // detaches itself
    renderer.RemoveUiSource(a);
    engine.Frame(0.02f);
    // Source a ran in the first four frames, the failing ones included, and was removed before the
    // fifth, while b ran in all five.
    EXPECT_EQ(a.calls, 4);
    EXPECT_EQ(b.calls, 5);
}

TEST(NullRenderer, SourcesOutliveTheirRenderer) {
    // Declared outside the block so that the engine and its renderer are destroyed first, the
    // reverse of the short-lived source above.
    RecordingSource source;
    {
        Engine engine;
        engine.AddSystem<NullRenderer>().AddUiSource(source);
        engine.Frame(0.02f);
    }
    EXPECT_EQ(source.calls, 1);
    // Destroying the source now must not touch the gone renderer (checked by the sanitizers).
}

}  // namespace
}  // namespace prism
