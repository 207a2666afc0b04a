/*
 * Renders small scenes with both desktop GL and GL ES and compares pixels of the frame with
 * colours worked out by hand. SetUp makes the context, the camera and the settings, and a test
 * then adds its objects, draws with Frame and reads colours with At. ScreenOf tells where a world
 * point lands, so the checks follow the camera's projection and need no fixed pixel positions.
 * TearDown then fails the test if the renderer has logged an error.
 */
#include <cmath>

#include "gl_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"

namespace prism {
namespace {

constexpr int W = 160, H = 120;
// The camera looks along +z from here, so the faces it sees have the normal -z and a cube of size
// 1.5 at the origin has its front 4.25 away.
constexpr Vec3 EYE{0, 0, -5};
const Color SKY_TOP{0.1f, 0.3f, 0.9f}, SKY_HORIZON{0.8f, 0.85f, 0.9f}, SKY_BOTTOM{0.35f, 0.3f, 0.3f};

const char* ApiName(GlApi api) { return api == GlApi::Es ? "Es" : "DesktopCore"; }

class GlSceneTest : public testing::TestWithParam<GlApi>, protected GlFixture {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once with camera and settings still null. The test body does not
        // run then.
        if (!Start(W, H, GetParam())) GTEST_SKIP() << skipReason;
        auto& cameraObject = GameObject::Create("Main Camera");
        cameraObject.tag = Camera::MAIN_CAMERA_TAG;
        cameraObject.transform().localPosition = EYE;
        camera = &cameraObject.AddComponent<Camera>();
        settings = &GameObject::Create("Environment").AddComponent<RenderSettings>();
    }
    void TearDown() override {
        Finish(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + ApiName(GetParam()));
    }

    // Each call makes a material of its own but shares the mesh passed in, which lets objects of
    // one mesh be drawn together in different colours.
    MeshRenderer& Add(const std::shared_ptr<const Mesh>& mesh, Vec3 position, Color color, float scale = 1) {
        auto& o = GameObject::Create(mesh->name);
        o.transform().localPosition = position;
        o.transform().localScale = {scale, scale, scale};
        o.AddComponent<MeshFilter>(mesh);
        return o.AddComponent<MeshRenderer>(std::make_shared<Material>(mesh->name, color));
    }
    // Colours then show as they are: full ambient light, no light source.
    void Unlit() {
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        settings->ambientLight = Color::white();
    }
    // Where a world point shows on screen, in pixels from the top left.
    std::pair<int, int> ScreenOf(Vec3 world) const {
        // The aspect ratio has to match the frame's, or x would be off. Clip coordinates run from
        // -1 to 1 with y up while pixel rows count downwards, hence 1 - y: the point (0, 0) lands
        // on pixel (80, 60).
        Matrix4x4 vp = camera->ProjectionMatrix(float(W) / float(H)) * camera->worldToCameraMatrix();
        Vec3 ndc = vp.MultiplyPoint(world);
        return {int((ndc.x + 1) * 0.5f * W), int((1 - ndc.y) * 0.5f * H)};
    }

    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
};

TEST_P(GlSceneTest, LitRedCubeInFrontOfTheSky) {
    settings->skybox = SkyMaterial::Create(SKY_TOP, SKY_HORIZON, SKY_BOTTOM, Color::clear());
    settings->ambientLight = {0.2f, 0.2f, 0.2f};
    auto& lightObject = GameObject::Create("Sun");
    lightObject.transform().localRotation = Quat::Euler(30, 20, 0);
    lightObject.AddComponent<Light>().intensity = 0.5f;
    Add(PrimitiveMeshes::Cube(), {0, 0, 0}, Color(1, 0, 0), 1.5f);

    Bitmap frame = Frame();
    ASSERT_EQ(frame.width, W);
    ASSERT_EQ(frame.height, H);
    // The face towards the camera: lambert from the light plus ambient.
    const Vec3 toLight = -(lightObject.transform().forward());
    // The light is pitched by 30 and turned by 20 degrees, so the dot product is cos 30 * cos 20,
    // about 0.81. At intensity 0.5 that adds 0.41 to the ambient 0.2, for a red of about 0.61.
    const float diffuse = std::max(Vec3::Dot({0, 0, -1}, toLight), 0.0f) * 0.5f;
    ExpectColor(At(frame, W / 2, H / 2), Color(0.2f + diffuse, 0, 0), 0.03f, "cube centre");
    // The corners show the sky: blue overhead, the same on both sides, and
    // the ground colour's mix below the horizon.
    Rgb topLeft = At(frame, 2, 2), topRight = At(frame, W - 3, 2);
    // Columns 2 and W - 3 mirror each other, and the 3x3 blocks around them stay inside the frame.
    Rgb bottomLeft = At(frame, 2, H - 3), bottomRight = At(frame, W - 3, H - 3);
    EXPECT_GT(topLeft.b, topLeft.r + 0.15f);
    ExpectColor(topRight, Color(topLeft.r, topLeft.g, topLeft.b), 0.02f, "top corners match");
    ExpectColor(bottomRight, Color(bottomLeft.r, bottomLeft.g, bottomLeft.b), 0.02f, "bottom corners match");
    for (Rgb c : {bottomLeft, bottomRight}) {
        EXPECT_LT(c.b, topLeft.b - 0.1f) << "below the horizon";
        EXPECT_NEAR(c.r, c.g, 0.1f) << "no red from the cube";
        // Below the horizon the sky mixes ground and horizon colours, so red must lie between 0.35
        // and 0.8, give or take 0.02.
        EXPECT_GT(c.r, SKY_BOTTOM.r - 0.02f);
        EXPECT_LT(c.r, SKY_HORIZON.r + 0.02f);
    }
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "sky and cube";
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
}

TEST_P(GlSceneTest, InstancedBatchesKeepEachObjectsPlaceAndColour) {
    Unlit();
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0);
    // Cubes and coins are added in turn, so the renderer has to gather them by mesh to reach two
    // draw calls. A mix-up of instance data would show as a colour in the wrong corner.
    Add(PrimitiveMeshes::Cube(), {-1.2f, 0.8f, 0}, red);
    Add(PrimitiveMeshes::Coin(), {1.2f, 0.8f, 0}, blue, 1.2f);
    Add(PrimitiveMeshes::Cube(), {1.2f, -0.8f, 0}, green);
    Add(PrimitiveMeshes::Coin(), {-1.2f, -0.8f, 0}, yellow, 1.2f);
    Bitmap frame = Frame();
    // The points lie on the front faces, not at the object centres: a unit cube's front is half a
    // unit nearer, at z = -0.5, and perspective shifts it on screen.
    const std::pair<Vec3, Color> expected[] = {{{-1.2f, 0.8f, -0.5f}, red},
                                               {{1.2f, 0.8f, -0.05f}, blue},
                                               {{1.2f, -0.8f, -0.5f}, green},
                                               {{-1.2f, -0.8f, -0.05f}, yellow}};
    for (const auto& [position, color] : expected) {
        auto [x, y] = ScreenOf(position);
        ExpectColor(At(frame, x, y), color, 0.02f, "object");
    }
    ExpectColor(At(frame, W / 2, H / 2), Color::black(), 0.02f, "between them");
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "one instanced call per mesh";
}

// The same Mesh object is rewritten between frames, so the renderer must notice the change and not
// go on drawing its first upload.
TEST_P(GlSceneTest, VertexColoursAndChangedMeshesAreUploadedAgain) {
    Unlit();
    auto mesh = std::make_shared<Mesh>("Panel");
    // Builds a panel two units wide around x. The object itself stays at the origin, so any
    // movement comes from the vertices alone.
    auto build = [&](float x, Color color) {
        mesh->SetVertices(std::vector<Vec3>{{x - 1, -1, 0}, {x - 1, 1, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}});
        mesh->SetColors(std::vector<Color>(4, color));
        mesh->SetTriangles(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    };
    build(0, Color(0, 0, 1));
    Add(mesh, {0, 0, 0}, Color::white());
    ExpectColor(At(Frame(), W / 2, H / 2), Color(0, 0, 1), 0.02f, "first upload");
    build(0, Color(1, 1, 0));
    ExpectColor(At(Frame(), W / 2, H / 2), Color(1, 1, 0), 0.02f, "new colours");
    // The panel now spans x = 1 to 3 and no longer covers the middle of the screen.
    build(2, Color(1, 1, 0));
    Bitmap moved = Frame();
    ExpectColor(At(moved, W / 2 - 10, H / 2), Color::black(), 0.02f, "left of the moved panel");
    auto [x, y] = ScreenOf({2, 0, 0});
    ExpectColor(At(moved, x, y), Color(1, 1, 0), 0.02f, "moved panel");
}

TEST_P(GlSceneTest, TransparentObjectsBlendOverOpaqueOnes) {
    Unlit();
    Add(PrimitiveMeshes::Quad(), {0, 0, -2}, Color(1, 1, 1, 0.5f), 2);  // added first, drawn last
    Add(PrimitiveMeshes::Cube(), {0, 0, 0}, Color(1, 0, 0));
    Bitmap frame = Frame();
    // Half white plus half red gives (1, 0.5, 0.5). This needs the cube drawn before the quad,
    // whatever order they were added in.
    ExpectColor(At(frame, W / 2, H / 2), Color(1, 0.5f, 0.5f), 0.03f, "white half over red");
    // At x = 0.85 the view ray still hits the quad, which reaches to x = 1, but passes beside the
    // cube and meets the black background.
    auto [x, y] = ScreenOf({0.85f, 0, -2});
    ExpectColor(At(frame, x, y), Color(0.5f, 0.5f, 0.5f), 0.03f, "white half over black");
}

struct FogCase {
    RenderSettings::FogMode mode;
    float visibility;  // at the cube's front face, 4.25 from the camera
};

TEST_P(GlSceneTest, FogTurnsDistantSurfacesIntoTheFogColour) {
    Unlit();
    Add(PrimitiveMeshes::Cube(), {0, 0, 0}, Color(1, 0, 0), 1.5f);
    settings->fog = true;
    settings->fogColor = Color(0, 1, 0);
    settings->fogStartDistance = 0;
    settings->fogEndDistance = 10;
    settings->fogDensity = 0.2f;
    // Linear fog uses the end distance and leaves 0.575 of the cube's red. The other two use
    // density times distance, 0.2 * 4.25 = 0.85, and leave about 0.43 and 0.49. Fog green fills
    // the rest.
    const FogCase cases[] = {{RenderSettings::FogMode::Linear, (10 - 4.25f) / 10},
                             {RenderSettings::FogMode::Exponential, std::exp(-0.2f * 4.25f)},
                             {RenderSettings::FogMode::ExponentialSquared, std::exp(-0.85f * 0.85f)}};
    for (const FogCase& c : cases) {
        settings->fogMode = c.mode;
        ExpectColor(At(Frame(), W / 2, H / 2), Color(c.visibility, 1 - c.visibility, 0), 0.03f, "fogged cube");
    }
    // The last mode and density stay set, so the flag alone must switch the fog off.
    settings->fog = false;
    ExpectColor(At(Frame(), W / 2, H / 2), Color(1, 0, 0), 0.02f, "no fog");
}

TEST_P(GlSceneTest, SkyRotationTurnsTheSkyAboutTheVerticalAxis) {
    const Color base(0.2f, 0.2f, 0.4f);
    // With one colour for top, horizon and bottom, the glow is the only thing that can brighten a
    // part of the sky.
    settings->skybox = SkyMaterial::Create(base, base, base, Color(1, 1, 1, 1));
    const Vec3 glow = Vec3{0, 0.124f, 0.992f}.Normalized();
    auto brightness = [](Rgb c) { return (c.r + c.g + c.b) / 3; };
    for (float degrees : {0.0f, 25.0f, -25.0f}) {
        settings->skybox->SetFloat(SkyMaterial::ROTATION, degrees);
        Bitmap frame = Frame();
        // The sky has a direction but no distance, so the point is measured from the eye. The
        // factor 10 does not affect where it lands.
        auto [x, y] = ScreenOf(EYE + Quat::AngleAxis(degrees, Vec3::up()) * glow * 10);
        EXPECT_GT(brightness(At(frame, x, y)), 0.9f) << "the glow at " << degrees << " degrees";
        if (degrees != 0) {
            // The mirrored column catches a rotation in the wrong direction. At 0 degrees the glow
            // sits in the middle and the mirrored column would show it too, so that case is left
            // out.
            EXPECT_LT(brightness(At(frame, W - 1 - x, y)), 0.6f)
                << "not on the other side at " << degrees << " degrees";
        }
    }
    settings->skybox->SetFloat(SkyMaterial::ROTATION, 180);
    auto [x, y] = ScreenOf(EYE + glow * 10);
    EXPECT_NEAR(brightness(At(Frame(), x, y)), brightness({base.r, base.g, base.b}), 0.03f) << "turned away";
}

// A white cube turned on its edge over black: with multisampling its
// slanted edges have in-between greys, without it only black and white.
TEST_P(GlSceneTest, MultisamplingSmoothsSlantedEdges) {
    Unlit();
    Add(PrimitiveMeshes::Cube(), {0, 0, 0}, Color::white(), 1.5f).transform().localRotation = Quat::Euler(0, 0, 30);
    // Counts greys from 21 to 234, which leaves out values that are black or white but for
    // rounding. The unlit cube is plain white, so greys can come only from its edges.
    auto inBetween = [](const Bitmap& frame) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (const uint8_t v = frame.Pixel(x, y)[0]; v > 20 && v < 235) ++n;
        return n;
    };
    EXPECT_EQ(inBetween(Frame()), 0) << "one sample a pixel";
    renderer->SetMultisample(4);
    const int smoothed = inBetween(Frame());
    // Checked after a frame with the new setting, since the driver may grant fewer samples than
    // the 4 asked for.
    if (renderer->samples() <= 1) GTEST_SKIP() << "the driver gives no multisampling";
    EXPECT_GT(smoothed, 40) << renderer->samples() << " samples a pixel";
}

// Runs every test once for each API, with the API's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Api, GlSceneTest, testing::Values(GlApi::DesktopCore, GlApi::Es),
                         [](const auto& info) { return std::string(ApiName(info.param)); });

}  // namespace
}  // namespace prism
