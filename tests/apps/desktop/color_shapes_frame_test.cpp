// The lane shapes as the desktop edition draws them: painted on each lane's
// strip and on a coin's face while the setting is on, gone from both the
// moment it is switched off in the middle of a run.
#include <algorithm>
#include <array>
#include <vector>

#include "app/player_setting.hpp"
#include "main_game_frame.hpp"
#include "player/coin.hpp"
#include "world/diamond_coin.hpp"

namespace prism {
namespace {

// A pixel of the light paint: every channel high, which no lane strip's
// colour has (each lacks at least one channel) and the grey road neither.
bool Painted(Rgb c) { return std::min({c.r, c.g, c.b}) > 0.75f; }

class ColorShapesFrame : public MainGameFrame {
protected:
    // How many points along each lane strip's middle, 6 to 18 units ahead of
    // the player (clear of its light head on the screen), show the paint.
    std::array<int, 3> PaintedAlongStrips(const Bitmap& frame) {
        std::array<int, 3> painted{};
        const float z = Player().transform().position().z;
        for (int lane = 0; lane < 3; ++lane)
            for (float ahead = 6; ahead <= 18; ahead += 0.25f) {
                auto [x, y] = ScreenOf({float(lane - 1) * 2, 0.01f, z + ahead});
                if (Painted(At(frame, x, y))) ++painted[std::size_t(lane)];
            }
        return painted;
    }
    // The nearest coin (not a diamond) from 4 to 20 units ahead, turned to
    // face the camera; null when none is there yet.
    Coin* CoinAhead() {
        std::vector<Coin*> coins;
        Engine::Current().FindObjectsOfType(coins);
        const float z = Player().transform().position().z;
        Coin* nearest = nullptr;
        for (Coin* c : coins) {
            const float ahead = c->transform().position().z - z;
            if (dynamic_cast<DiamondCoin*>(c) || ahead < 4 || ahead > 20) continue;
            if (!nearest || c->transform().position().z < nearest->transform().position().z) nearest = c;
        }
        return nearest;
    }
};

TEST_F(ColorShapesFrame, ShapesShowOnTheStripsAndACoinUntilSwitchedOffMidRun) {
    ASSERT_TRUE(PlayerSetting::ColorShapes()) << "on by default";
    RunToTheFirstLanding();
    Coin* coin = nullptr;
    RunUntil([&] { return (coin = CoinAhead()) != nullptr; });
    GameObject& face = *coin->gameObject().Find("Mesh");
    face.transform().localRotation = Quat::identity();
    auto [cx, cy] = ScreenOf(face.transform().position());

    const Bitmap on = Draw();
    const std::array<int, 3> paintedOn = PaintedAlongStrips(on);
    for (int lane = 0; lane < 3; ++lane) EXPECT_GE(paintedOn[std::size_t(lane)], 2) << "lane " << lane;
    const Rgb emblem = At(on, cx, cy);

    PlayerSetting::SetColorShapes(false);
    const Bitmap off = Draw();
    EXPECT_EQ(PaintedAlongStrips(off), (std::array<int, 3>{})) << "no paint left on any strip";
    const Rgb plain = At(off, cx, cy);
    const Color tint = face.GetComponent<MeshRenderer>()->material().color();
    EXPECT_LT(plain.DistanceTo(Lit(tint, {0, 0, -1})), 0.08f) << "the coin's own colour " << plain;
    EXPECT_LT(std::max({emblem.r, emblem.g, emblem.b}), 0.3f) << "a dark shape on its face " << emblem;

    PlayerSetting::SetColorShapes(true);
    const Bitmap again = Draw();
    EXPECT_EQ(PaintedAlongStrips(again), paintedOn) << "back as it was";
}

}  // namespace
}  // namespace prism
