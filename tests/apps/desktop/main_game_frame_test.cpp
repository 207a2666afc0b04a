#include <algorithm>
#include <cmath>
#include <vector>

#include "main_game_frame.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/game_play_hud_controller.hpp"

namespace prism {
namespace {

// The body's face towards the camera behind it, as the run animation leans it.
Vec3 BackFaceNormal(const PlayerController& player) {
    const GameObject* body = player.gameObject().Find("Main/Body");
    return body->transform().rotation() * Vec3{0, 0, -1};
}

Color BodyColor(const PlayerController& player) {
    return player.gameObject().Find("Main/Body")->GetComponent<MeshRenderer>()->sharedMaterial()->color();
}

Vec3 BodyCentre(const PlayerController& player) { return player.gameObject().Find("Main/Body")->transform().position(); }

// The colour of whatever the player stands on, from the collider under the point.
Color GroundColorUnder(Vec3 point) {
    std::vector<BoxCollider*> boxes;
    Engine::Current().FindObjectsOfType(boxes);
    for (BoxCollider* box : boxes) {
        if (box->gameObject().tag != PlayerController::GROUND_TAG) continue;
        const auto b = box->bounds();
        if (point.x >= b.min.x && point.x <= b.max.x && point.z >= b.min.z && point.z <= b.max.z)
            if (auto* r = box->gameObject().GetComponent<MeshRenderer>()) return r->sharedMaterial()->color();
    }
    ADD_FAILURE() << "no ground under " << point.x << ", " << point.z;
    return Color::black();
}

TEST_F(MainGameFrame, AfterTheFirstLandingSkyRoadPlayerAndDistanceShow) {
    RunToTheFirstLanding();
    PlayerController& player = Player();
    ASSERT_EQ(player.ValidRoadIndex(), 1);
    const Bitmap frame = Draw();
    ASSERT_EQ(frame.width, W);
    ASSERT_EQ(frame.height, H);

    // The sky over the horizon, beside the HUD: a light blue.
    const Rgb sky = At(frame, W * 3 / 8, 10);
    EXPECT_GT(sky.b, sky.r + 0.1f) << sky;
    EXPECT_GT(sky.b, 0.5f) << sky;

    // The road a few metres ahead of the player, lit from above, in the grey
    // between the middle lane's strip and the right one's.
    const Vec3 ahead = player.transform().position() + Vec3{1, 0, 6};
    auto [roadX, roadY] = ScreenOf(ahead);
    const Rgb road = At(frame, roadX, roadY);
    EXPECT_LT(road.DistanceTo(Lit(GroundColorUnder(ahead), {0, 1, 0})), 0.04f) << "road " << road;
    EXPECT_GT(road.DistanceTo(sky), 0.1f);

    // Each lane's strip shows its lane's colour, nearer to it than to the
    // other two lanes' and to the grey road.
    for (int lane = 0; lane < 3; ++lane) {
        const Vec3 onStrip = Vec3{float(lane - 1) * 2, 0, player.transform().position().z + 9};
        auto [sx, sy] = ScreenOf(onStrip);
        const Rgb strip = At(frame, sx, sy);
        float nearest = 1e9f;
        int nearestLane = -1;
        for (int other = 0; other < 3; ++other) {
            const float d = strip.DistanceTo(Lit(player.roadColors[std::size_t(other)]->color(), {0, 1, 0}));
            if (d < nearest) nearest = d, nearestLane = other;
        }
        EXPECT_EQ(nearestLane, lane) << "strip " << strip;
        EXPECT_LT(nearest, road.DistanceTo(Lit(player.roadColors[std::size_t(lane)]->color(), {0, 1, 0})))
            << "lane " << lane << " " << strip << " is coloured, not grey";
    }

    // The player in the middle of the screen, in the middle lane's yellow.
    const Color yellow = player.roadColors[1]->color();
    EXPECT_LT(Rgb(BodyColor(player).r, BodyColor(player).g, BodyColor(player).b)
                  .DistanceTo({yellow.r, yellow.g, yellow.b}),
              0.01f)
        << "the body has faded into the lane's colour";
    auto [px, py] = ScreenOf(BodyCentre(player));
    EXPECT_NEAR(px, W / 2, 4);
    const Rgb body = At(frame, px, py);
    EXPECT_LT(body.DistanceTo(Lit(yellow, BackFaceNormal(player))), 0.04f) << "body " << body;

    // The distance: white glyphs inside the rectangle the HUD's layout gives
    // its text, and nowhere else (the frame without the text differs only there).
    auto* hud = FindObjectOfType<GamePlayHUDController>();
    ASSERT_NE(hud, nullptr);
    Text& distance = *hud->distanceText.Get();
    const Rect r = distance.rectTransform()->screenRect();
    const int x0 = int(r.x), x1 = int(r.xMax()), y0 = H - int(r.yMax()), y1 = H - int(r.y);
    ASSERT_GE(x0, 0);
    ASSERT_LT(y0, H / 4) << "at the top of the screen";
    distance.SetEnabled(false);
    const Bitmap without = Draw();
    distance.SetEnabled(true);
    int inside = 0, outside = 0, whiteGlyphPixels = 0;
    int left = W, right = 0;
    // The text's own luminance and its outline's, for the contrast between
    // the glyphs and what lies right behind them.
    std::vector<float> glyph, ring;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* a = frame.Pixel(x, y);
            const uint8_t* b = without.Pixel(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
            const bool in = x >= x0 - 8 && x <= x1 + 8 && y >= y0 - 8 && y <= y1 + 8;
            (in ? inside : outside)++;
            const bool white = a[0] > 215 && a[1] > 215 && a[2] > 215;
            if (white) ++whiteGlyphPixels;
            (white ? glyph : ring).push_back(RelativeLuminance(a));
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_GT(inside, 100) << "the text \"" << distance.text() << "\" is drawn in its rectangle";
    EXPECT_EQ(outside, 0);
    EXPECT_GT(whiteGlyphPixels, inside / 10) << "in white, inside its dark outline";
    ASSERT_FALSE(glyph.empty());
    ASSERT_FALSE(ring.empty()) << "outlined";
    const float contrast = ContrastRatio(Median(glyph), Median(ring));
    EXPECT_GE(contrast, 4.5f) << "the distance reads against what is behind it";
    RecordProperty("distanceContrast", std::to_string(contrast));
    EXPECT_NEAR((left + right) / 2.0, (x0 + x1) / 2.0, 40) << "centred, as the layout aligns it";
}

TEST_F(MainGameFrame, ALaneChangeMovesThePlayerTowardsTheNewLanesColour) {
    RunToTheFirstLanding();
    PlayerController& player = Player();
    const Color blue = player.roadColors[2]->color();
    auto distanceToBlue = [&] {
        const Bitmap frame = Draw();
        auto [x, y] = ScreenOf(BodyCentre(player));
        return std::pair{At(frame, x, y).DistanceTo(Lit(blue, BackFaceNormal(player))), x};
    };
    auto [before, xBefore] = distanceToBlue();
    EXPECT_GT(before, 0.3f) << "yellow is far from blue";

    keys->PressKey(KeyCode::D);
    engine.Frame(DT);
    keys->ReleaseKey(KeyCode::D);
    float previous = before;
    for (int step = 0; step < 4; ++step) {
        engine.RunFrames(6, DT);
        auto [now, x] = distanceToBlue();
        EXPECT_LT(now, previous) << "after " << (step + 1) * 6 << " frames";
        previous = now;
        EXPECT_GE(x, xBefore) << "and to the right";
    }
    EXPECT_EQ(player.ValidRoadIndex(), 2);
    engine.RunFrames(60, DT);
    EXPECT_LT(distanceToBlue().first, 0.05f) << "all blue once the fade is over";
}

}  // namespace
}  // namespace prism
