#include "app/game_controller.hpp"
#include "main_game_frame.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/game_over_hud_controller.hpp"

namespace prism {
namespace {

constexpr Rgb SHADE{0.05f, 0.06f, 0.10f};
constexpr float SHADE_ALPHA = 0.7f;

TEST_F(MainGameFrame, TheGameOverScreenShowsAfterDeath) {
    RunToTheFirstLanding();
    engine.RunFrames(30, DT);
    auto* screen = FindObjectOfType<GameOverHUDController>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->gameObject().activeInHierarchy()) << "hidden while the run goes on";

    Player().PlayerDead();  // what running into a block does
    ASSERT_EQ(GameController::Instance()->State(), GameController::GameState::Over);
    // For a beat the crash stays in view: nothing of the screen is drawn yet.
    engine.RunFrames(30, DT);
    ASSERT_TRUE(screen->gameObject().activeInHierarchy());
    {
        const Bitmap during = Draw();
        renderer->RemoveUiSource(canvas);
        const Bitmap scene = Draw();
        renderer->AddUiSource(canvas);
        for (auto [x, y] : {std::pair{W / 12, H / 2}, std::pair{W / 2, H * 3 / 4}})
            EXPECT_LT(At(during, x, y).DistanceTo(At(scene, x, y)), 0.01f) << "during the beat at " << x << ", " << y;
    }
    engine.RunFrames(60, DT);  // its clip has faded the shade in and brought the panel up

    const Bitmap with = Draw();
    renderer->RemoveUiSource(canvas);
    const Bitmap scene = Draw();
    renderer->AddUiSource(canvas);

    // The shade darkens the whole scene: away from the screen's parts, each
    // pixel is the scene's mixed with the shade's colour.
    for (auto [x, y] : {std::pair{W / 12, H / 2}, std::pair{W - W / 12, H / 2}}) {
        const Rgb s = At(scene, x, y), a = At(with, x, y);
        const Rgb expected{s.r * (1 - SHADE_ALPHA) + SHADE.r * SHADE_ALPHA, s.g * (1 - SHADE_ALPHA) + SHADE.g * SHADE_ALPHA,
                           s.b * (1 - SHADE_ALPHA) + SHADE.b * SHADE_ALPHA};
        EXPECT_LT(a.DistanceTo(expected), 0.03f) << "shade at " << x << ", " << y << ": " << a << " over " << s;
    }

    // The buttons' light plates (white, gold for Replay) where the layout puts them, near the bottom.
    GameObject* panel = screen->gameObject().Find(GameOverHUDController::PANEL_CHILD);
    ASSERT_NE(panel, nullptr);
    for (const char* name : {GameOverHUDController::HOME_BUTTON, GameOverHUDController::REPLAY_BUTTON,
                             GameOverHUDController::SHARE_BUTTON}) {
        GameObject* button = panel->Find(name);
        ASSERT_NE(button, nullptr) << name;
        const Rect r = button->GetComponent<RectTransform>()->screenRect();
        EXPECT_LT(r.yMax(), H / 2.0f) << name << " in the lower half";
        // Inside the plate and its outline, above its icon and label.
        const int x = int(r.center().x), y = H - int(r.yMax() - r.height * 0.12f);
        const Rgb plate = At(with, x, y);
        EXPECT_GT(std::max({plate.r, plate.g, plate.b}), 0.95f) << name << " plate " << plate;
        EXPECT_GT(std::min({plate.r, plate.g}), 0.8f) << name << " plate " << plate;
        EXPECT_GT(plate.DistanceTo(At(scene, x, y)), 0.15f) << name;
    }

    // The score, in white, in its own rectangle at the top.
    GameObject* score = screen->gameObject().Find("Score");
    ASSERT_NE(score, nullptr);
    const Rect r = score->GetComponent<RectTransform>()->screenRect();
    int white = 0;
    for (int y = H - int(r.yMax()); y < H - int(r.y); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x) {
            const uint8_t* p = with.Pixel(x, y);
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    EXPECT_GT(white, 500) << "the score's glyphs";
}

}  // namespace
}  // namespace prism
