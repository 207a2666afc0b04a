// The leaderboard screen as the desktop edition draws it: its rows on real
// pixels, the player's own name in #DB9019, and the name edited with keys.
#include <memory>
#include <string>

#include "main_game_frame.hpp"
#include "platform/core/time.hpp"
#include "platform/net/net.hpp"
#include "platform/net/scripted_net_client.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_input_module.hpp"
#include "scenes/social_boards.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/player_rank_item.hpp"

namespace prism {
namespace {

// The bytes DB, 90 and 19 scaled to 0..1, about 0.86, 0.56 and 0.10, to match the scale of Rgb.
constexpr Rgb HIGHLIGHT{0xDB / 255.0f, 0x90 / 255.0f, 0x19 / 255.0f};

// Pixels of about the highlight colour inside the object's rectangle.
int HighlightPixels(const Bitmap& image, GameObject& object) {
    const Rect r = object.GetComponent<RectTransform>()->screenRect();
    int count = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            // screenRect counts y upwards from the bottom while the bitmap's rows run from the
            // top, so y = 0 is row height - 1. The clamp keeps the lookup inside the image when a
            // name's rectangle reaches past its edge.
            const uint8_t* p =
                image.Pixel(std::clamp(x, 0, image.width - 1), std::clamp(image.height - 1 - y, 0, image.height - 1));
            const Rgb c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
            // The tolerance accepts slightly blended glyph pixels; each match adds one, as a bool
            // converts to 0 or 1.
            count += c.DistanceTo(HIGHLIGHT) < 0.12f;
        }
    return count;
}

// Pixels much darker than white inside the object's rectangle (typed text on the white input).
int InkPixels(const Bitmap& image, GameObject& object) {
    const Rect r = object.GetComponent<RectTransform>()->screenRect();
    int count = 0;
    // Four pixels are left out on each side so that the field's edge is not counted as ink. There
    // is no clamp here, so the field must lie wholly inside the image.
    for (int y = int(r.y) + 4; y < int(r.y + r.height) - 4; ++y)
        for (int x = int(r.x) + 4; x < int(r.x + r.width) - 4; ++x) {
            const uint8_t* p = image.Pixel(x, image.height - 1 - y);
            count += p[0] < 128 && p[1] < 128 && p[2] < 128;
        }
    return count;
}

// Adds to the main game's fixture an input module, which the key presses need, and a scripted net
// client, so the board's rows come from a reply the test writes itself.
class LeaderboardFrame : public MainGameFrame {
protected:
    void SetUp() override {
        MainGameFrame::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to check for
        // it before it goes on with the setup.
        if (IsSkipped()) return;
        engine.AddSystem<UiInputModule>();
        Net::SetCurrent(net);
    }
    void TearDown() override {
        MainGameFrame::TearDown();
        Net::SetCurrent(nullptr);
    }
    std::shared_ptr<ScriptedNetClient> net = std::make_shared<ScriptedNetClient>();
};

TEST_F(LeaderboardFrame, TheScreenIsDrawnWithTheOwnRowHighlightedAndTheNameIsEditedWithKeys) {
    RunToTheFirstLanding();
    DreamloSocialPlatform& platform = *DreamloSocialPlatform::Instance();
    const SocialBoard& board = *SocialBoards::Content().GameOverBoard(MAIN_GAME_SCENE_NAME);
    const std::string self = DreamloSocialPlatform::playerId();
    // The reply has to be in place before the board is shown and asks for it. Each line is one
    // player, with fields split by "|"; the second line carries this player's own id, which is
    // what marks that row as the own one.
    net->SetResponse(DreamloBoardClient::SharedServiceBaseUrl() + board.publicCode + "/pipe",
                     {true, 200, "GamePlay_ada|240|0|Ada Lovelace\n" + self + "|35|0|old\n", ""});
    platform.ShowLeaderboardUI(board.publicCode);
    // The panel and its rows are looked up after a few frames, which give the request time to be
    // answered and shown.
    engine.RunFrames(3, DT);
    auto* panel = FindObjectOfType<CustomLeaderboardPanel>();
    ASSERT_NE(panel, nullptr);
    std::vector<PlayerRankItem*> rows;
    panel->gameObject().GetComponentsInChildren(rows);
    ASSERT_EQ(rows.size(), 2u);

    const Bitmap list = Draw();
    // The rows are taken in the order of the reply: Ada with 240 first, then the player with 35.
    GameObject& other = rows[0]->playerInfoText->gameObject();
    GameObject& own = rows[1]->playerInfoText->gameObject();
    EXPECT_GT(HighlightPixels(list, own), 40) << "the player's own name is drawn in #DB9019";
    EXPECT_EQ(HighlightPixels(list, other), 0) << "another player's name is not";

    // The name editor, opened by its button; a tap gives the input the
    // keyboard, Backspace (a key of the input device) erases, typed text
    // (as the window's text input gives it) is appended.
    panel->editPlayerNameButton->Press();
    engine.Frame(DT);
    EditPlayerNamePanel& editor = *panel->editPlayerNamePanel.Get();
    InputField& input = *editor.inputField.Get();
    const Rect field = input.gameObject().GetComponent<RectTransform>()->screenRect();
    ASSERT_TRUE(UIEventSystem::Current().Tap({field.x + field.width / 2, field.y + field.height / 2}));
    ASSERT_TRUE(input.isFocused());
    const int before = InkPixels(Draw(), input.gameObject());
    EXPECT_GT(before, 0) << "the old name shows in the input";
    // One Backspace for each byte of the saved name. The bound holds still while the input
    // shrinks, because the saved name changes on confirming, not while typing. Press and release
    // fall in separate frames, so that each round is a new key press.
    for (std::size_t i = 0; i < DreamloSocialPlatform::playerName().size(); ++i) {
        keys->PressKey(KeyCode::Backspace);
        engine.Frame(DT);
        keys->ReleaseKey(KeyCode::Backspace);
        engine.Frame(DT);
    }
    EXPECT_EQ(input.text(), "");
    EXPECT_EQ(InkPixels(Draw(), input.gameObject()), 0) << "an empty input shows its grey placeholder only";
    UIEventSystem::Current().TypeText("Ren");
    engine.Frame(DT);
    const int typed = InkPixels(Draw(), input.gameObject());
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, before) << "three letters take less ink than the old name";
    keys->PressKey(KeyCode::Return);
    engine.Frame(DT);
    keys->ReleaseKey(KeyCode::Return);
    // The confirm handler is called directly, after Return has been pressed and released, and the
    // saved name is checked once it has run.
    editor.OnClickConfirm();
    EXPECT_EQ(DreamloSocialPlatform::playerName(), "Ren");
}

}  // namespace
}  // namespace prism
