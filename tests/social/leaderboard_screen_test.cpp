// The leaderboard screen in its two layouts, opened by the web platform
// service: loading, empty and failure states, rows and their layout, the
// player's own row, and the name editor driven by taps and keys.
#include <string>
#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scenes/templates/leaderboard_panel_layout.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/player_rank_item.hpp"
#include "social_fixture.hpp"
#include "ui_helpers/auto_scale_with_screen.hpp"

namespace prism {
namespace {

using test::ENDLESS;

// These tests drive the leaderboard screen from the request to the rows on it. The fixture puts
// templates and sprites into the platform, and a typical test makes a canvas, lays down a board
// answer, opens the screen and runs frames until the answer has arrived. Taps go through the UI
// event system at real screen positions, so the layout is tested along with the buttons. The fake
// clock, the platform and the player's name are shared state: a test that opens the screen twice
// closes the first one before it looks for the second.
class LeaderboardScreenTest : public test::SocialTest {
protected:
    // Both templates are set because the platform picks one by the shape of the screen, and the
    // tests switch that shape. The event system has to exist before Tap can reach it.
    LeaderboardScreenTest() {
        engine.AddSystem<UIEventSystem>();
        platform.leaderboardPanelTemplateTall = LeaderboardPanelTallTemplate();
        platform.leaderboardPanelTemplateWide = LeaderboardPanelWideTemplate();
        // Board gives other players ids that start with "Pemrik_", so their rows are expected to
        // show "Diamond".
        platform.subPlatformImageEntries = {{DreamloSocialPlatform::SubPlatform::Default, "Circle"},
                                            {DreamloSocialPlatform::SubPlatform::GamePemrik, "Diamond"}};
    }

    // The panel needs a canvas to live under, so this comes before Open. The closing frame lets
    // the new components run once before anything is laid out beneath them.
    void MakeCanvas() {
        GameObject& ui = GameObject::Create("UI");
        ui.AddComponent<CanvasScaler>().referenceResolution = {1920, 1080};
        ui.AddComponent<AutoScaleWithScreen>();
        ui.AddComponent<Canvas>();
        Frame();
    }

    // `count` entries with falling scores; the player's own one at `self` (1-based; 0: none).
    std::string Board(int count, int self = 0) {
        // Each line is id|score|0|name. Board(3, 2) gives Pemrik_p1 with 999, the player's own id
        // with 998 and Pemrik_p3 with 997, so the line order is also the order of ranks.
        std::string body;
        for (int i = 1; i <= count; ++i)
            body += (i == self ? DreamloSocialPlatform::playerId() : "Pemrik_p" + std::to_string(i)) + "|" +
                    std::to_string(1000 - i) + "|0|Name" + std::to_string(i) + "\n";
        return body;
    }

    // The answer is laid down before the screen opens, because opening starts the load that takes
    // it. The panel comes back still loading; callers run two frames before they look at rows or
    // at the empty tip.
    CustomLeaderboardPanel& Open(const std::string& body) {
        Clock::AdvanceFake(30);
        AnswerList(ENDLESS, body);
        platform.ShowLeaderboardUI(ENDLESS.publicCode);
        auto* panel = engine.FindObjectOfType<CustomLeaderboardPanel>();
        EXPECT_TRUE(panel);
        return *panel;
    }

    const Text& Tips(const CustomLeaderboardPanel& panel) { return *panel.tipsText.Get(); }
    std::vector<PlayerRankItem*> Rows() {
        std::vector<PlayerRankItem*> rows;
        engine.FindObjectsOfType(rows);
        return rows;
    }
    // Taps the middle of the named object, as a player would.
    bool Tap(const GameObject& root, const char* path) {
        // The path is relative to root. A missing object is recorded as a failure and gives false,
        // so a caller's ASSERT_TRUE stops the test there. The frame after the tap lets its effects
        // settle before the caller looks.
        GameObject* object = root.Find(path);
        EXPECT_TRUE(object) << path;
        if (!object) return false;
        const Rect r = object->GetComponent<RectTransform>()->screenRect();
        const bool hit = UIEventSystem::Current().Tap({r.x + r.width / 2, r.y + r.height / 2});
        Frame();
        return hit;
    }

    // A member initialiser runs before the constructor's body, which is why the body can already
    // fill in the templates.
    DreamloSocialPlatform& platform = MakePlatform();
};

TEST_F(LeaderboardScreenTest, ItShowsLoadingThenTheRowsWithTheOwnOneHighlighted) {
    MakeCanvas();
    CustomLeaderboardPanel& panel = Open(Board(3, 2));
    // No frame has run since the screen opened, so this is the loading state: the tip is visible
    // and the list hidden. Two frames later the two have changed places.
    EXPECT_EQ(Tips(panel).text(), "Loading...");
    EXPECT_TRUE(Tips(panel).gameObject().activeInHierarchy());
    EXPECT_FALSE(panel.rankingScrollView->gameObject().activeSelf());
    EXPECT_EQ(panel.gameObject().Find("Frame/TitleText")->GetComponent<Text>()->text(), "Endless");
    Frames(2);
    EXPECT_FALSE(Tips(panel).gameObject().activeInHierarchy());
    ASSERT_TRUE(panel.rankingScrollView->gameObject().activeSelf());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->rankText->text(), "1");
    EXPECT_EQ(rows[0]->playerInfoText->PlainText(), "Name1\n999");
    EXPECT_EQ(rows[0]->platformImage->sprite, "Diamond");
    // The board sent "Name2" for this row, but the player's own row shows the name kept on the
    // device.
    EXPECT_EQ(rows[1]->playerInfoText->PlainText(), DreamloSocialPlatform::playerName() + "\n998");
    const auto& runs = rows[1]->playerInfoText->runs();
    ASSERT_FALSE(runs.empty());
    // The first run of the text is the highlighted one, in colour DB9019; the tolerance absorbs
    // the rounding of bytes to floats.
    EXPECT_NEAR(runs[0].color.r, 0xDB / 255.0f, 1e-3);
    EXPECT_NEAR(runs[0].color.g, 0x90 / 255.0f, 1e-3);
    EXPECT_NEAR(runs[0].color.b, 0x19 / 255.0f, 1e-3);
    EXPECT_EQ(rows[2]->rankText->text(), "3");
}

TEST_F(LeaderboardScreenTest, RowsStackByTheRowHeightOfEachLayout) {
    struct Case {
        int width, height;
        float contentHeight, fourthRowY;
    };
    // Ten rows fill the content, so a row is 720 / 10 = 72 high in the tall layout and 1280 / 10 =
    // 128 in the wide one. The fourth row lies three rows down: -3 * 72 = -216 and -3 * 128 =
    // -384.
    const Case cases[] = {{720, 1280, 720, -216}, {1280, 720, 1280, -384}};
    for (const Case& c : cases) {
        // The size is set before the canvas and the panel are made, so both start out in the
        // layout under test.
        Screen::SetSize(c.width, c.height);
        MakeCanvas();
        CustomLeaderboardPanel& panel = Open(Board(10));
        Frames(2);
        EXPECT_EQ(panel.gameObject().Find("Frame")->transform().localScale.x, c.width < c.height ? 2.5f : 1.0f);
        const RectTransform& content = *panel.rankingScrollView->content.Get();
        EXPECT_FLOAT_EQ(content.rect().height, c.contentHeight) << c.width << "x" << c.height;
        auto rows = Rows();
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_FLOAT_EQ(rows[3]->transform().localPosition.y, c.fourthRowY) << c.width << "x" << c.height;
        panel.OnClickClose();
        Frame();
        EXPECT_FALSE(engine.FindObjectOfType<CustomLeaderboardPanel>(true));
        // The old canvas goes at once, not at the end of a frame, so the next case cannot find it
        // and open its panel there.
        DestroyImmediate(engine.FindObjectOfType<Canvas>()->gameObject());
    }
}

TEST_F(LeaderboardScreenTest, AnEmptyBoardAndARefusedLoadHaveTheirTips) {
    MakeCanvas();
    // A lone line break is an answer that arrives but holds no entries, which is a different state
    // from a failed load.
    CustomLeaderboardPanel& empty = Open("\n");
    Frames(2);
    EXPECT_EQ(Tips(empty).text(), "No rankings yet");
    EXPECT_FALSE(empty.rankingScrollView->gameObject().activeSelf());
    empty.OnClickClose();
    Frame();

    // A load of the board still under way refuses the screen's.
    Clock::AdvanceFake(30);
    platform.LoadScores(ENDLESS.publicCode, {});
    platform.ShowLeaderboardUI(ENDLESS.publicCode);
    CustomLeaderboardPanel& refused = *engine.FindObjectOfType<CustomLeaderboardPanel>();
    // No frame runs here: the refusal comes back while the screen is being opened, so the tip must
    // already be in place.
    EXPECT_EQ(Tips(refused).text(), "Could not load the rankings");
}

TEST_F(LeaderboardScreenTest, AnAnswerAfterTheScreenClosedChangesNothing) {
    MakeCanvas();
    CustomLeaderboardPanel& panel = Open(Board(3));
    panel.OnClickClose();
    // Elsewhere two frames bring the answer in, so three are enough for it to arrive after the
    // panel has gone. It must neither create rows nor bring the panel back.
    Frames(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(engine.FindObjectOfType<CustomLeaderboardPanel>(true));
}

TEST_F(LeaderboardScreenTest, WithoutALoadActionTheScreenStaysLoading) {
    MakeCanvas();
    // The template is instantiated directly, past ShowLeaderboardUI, so nobody has given the panel
    // a way to load. StartLoadRanking must cope with that and leave the loading tip standing.
    GameObject& screen =
        Instantiate(*platform.leaderboardPanelTemplateWide, &engine.FindObjectOfType<Canvas>()->gameObject());
    auto& panel = *screen.GetComponent<CustomLeaderboardPanel>();
    panel.StartLoadRanking();
    Frames(3);
    EXPECT_EQ(Tips(panel).text(), "Loading...");
}

TEST_F(LeaderboardScreenTest, RanksFromAThousandShowInThousands) {
    struct Case {
        int rank;
        const char* text;
    };
    // Thousands are cut, not rounded: 2500 shows as "2K+". Exactly 1000 already takes the plus
    // sign.
    const Case cases[] = {{1, "1"}, {999, "999"}, {1000, "1K+"}, {1001, "1K+"}, {2500, "2K+"}};
    for (const Case& c : cases) EXPECT_EQ(PlayerRankItem::RankString(c.rank), c.text) << c.rank;
}

TEST_F(LeaderboardScreenTest, AScoreSuffixFollowsTheScore) {
    MakeCanvas();
    GameObject& row = Instantiate(*MakeTemplate("Row", [](GameObject& o) {
        for (const char* child :
             {PlayerRankItem::PLATFORM_IMAGE, PlayerRankItem::PLAYER_INFO_TEXT, PlayerRankItem::RANK_TEXT})
            GameObject::Create(child, &o);
        o.Find(PlayerRankItem::PLATFORM_IMAGE)->AddComponent<Image>().sprite = "Before";
        o.Find(PlayerRankItem::PLAYER_INFO_TEXT)->AddComponent<Text>();
        o.Find(PlayerRankItem::RANK_TEXT)->AddComponent<Text>();
        o.AddComponent<PlayerRankItem>().scoreSubfix = "m";
    }));
    auto& item = *row.GetComponent<PlayerRankItem>();
    // The record's 120 is the score and 1500 is the rank, so the suffix must end up on the first
    // and the shortening on the second.
    item.SetEntry({std::make_shared<DreamloScore>("b", DreamloBoardRecord{"x", 120, 0, "", ""}, 1500),
                   std::make_shared<DreamloUser>("Ann", "x"), false});
    EXPECT_EQ(item.playerInfoText->PlainText(), "Ann\n120m");
    EXPECT_EQ(item.rankText->text(), "1K+");
    EXPECT_EQ(item.platformImage->sprite, "Before") << "a player without a picture leaves the image";

    // A name from the board is shown as typed: its markup recolours nothing.
    item.SetEntry({std::make_shared<DreamloScore>("b", DreamloBoardRecord{"x", 7, 0, "", ""}, 2),
                   std::make_shared<DreamloUser>("<color=red>Eve</color>", "x"), false});
    EXPECT_EQ(item.playerInfoText->PlainText(), "<color=red>Eve</color>\n7m");
    for (const TextRun& run : item.playerInfoText->runs()) EXPECT_EQ(run.color.g, item.playerInfoText->color.g);
}

TEST_F(LeaderboardScreenTest, TheNameIsEditedWithTapsAndKeysAndKeptForTheNextSubmission) {
    for (const auto& size : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        Screen::SetSize(size.first, size.second);
        MakeCanvas();
        CustomLeaderboardPanel& panel = Open(Board(2, 1));
        Frames(2);
        GameObject& frame = *panel.gameObject().Find("Frame");
        EditPlayerNamePanel& editor = *panel.editPlayerNamePanel.Get();
        EXPECT_FALSE(editor.gameObject().activeSelf());
        // Read anew in each pass, because the name is kept between them: the second pass starts
        // from the name the first one typed.
        const std::string before = DreamloSocialPlatform::playerName();
        ASSERT_TRUE(Tap(frame, CustomLeaderboardPanel::EDIT_NAME_BUTTON));
        ASSERT_TRUE(editor.gameObject().activeSelf());
        InputField& input = *editor.inputField.Get();
        EXPECT_EQ(input.text(), before);
        // Keys go to the focused field, so the field is tapped before anything is typed.
        ASSERT_TRUE(Tap(editor.gameObject(), "Box/NameInput"));
        ASSERT_TRUE(input.isFocused());
        // The size counts bytes, not characters: the second pass starts from a name of 10 bytes
        // and 9 characters, since its accented letter takes two bytes. The field must end up empty
        // even if one press too many arrives.
        for (std::size_t i = 0; i < before.size(); ++i) UIEventSystem::Current().Backspace();
        // The space after \xA9 ends the hex escape; a hex digit in its place would be read as part
        // of it.
        UIEventSystem::Current().TypeText("Ren\xC3\xA9 " + std::to_string(size.first));
        // Counted just before the confirmation, so any request that confirming sends would show up
        // in the comparison below.
        const std::size_t requests = RequestCount();
        ASSERT_TRUE(Tap(editor.gameObject(), "Box/ConfirmButton"));
        const std::string renamed = "Ren\xC3\xA9 " + std::to_string(size.first);
        EXPECT_FALSE(editor.gameObject().activeSelf());
        EXPECT_EQ(DreamloSocialPlatform::playerName(), renamed);
        EXPECT_EQ(platform.dreamloUser->userName(), renamed);
        EXPECT_EQ(RequestCount(), requests) << "a new name waits for the next score";

        // An empty name changes nothing; cancel closes without a change.
        ASSERT_TRUE(Tap(frame, CustomLeaderboardPanel::EDIT_NAME_BUTTON));
        input.SetText("");
        ASSERT_TRUE(Tap(editor.gameObject(), "Box/ConfirmButton"));
        EXPECT_EQ(DreamloSocialPlatform::playerName(), renamed);
        ASSERT_TRUE(Tap(frame, CustomLeaderboardPanel::EDIT_NAME_BUTTON));
        input.SetText("Other");
        ASSERT_TRUE(Tap(editor.gameObject(), "Box/CancelButton"));
        EXPECT_EQ(DreamloSocialPlatform::playerName(), renamed);

        Clock::AdvanceFake(30);
        platform.ReportScore(5, ENDLESS.publicCode, {});
        // The new name reaches the board only now, escaped, as the last part of the score's URL.
        EXPECT_TRUE(LastUrl().ends_with("/5/0/" + DreamloBoardClient::EscapeURL(renamed))) << LastUrl();
        // Closing the screen here keeps the next pass from finding this panel instead of its own.
        ASSERT_TRUE(Tap(frame, "CloseButton"));
        EXPECT_FALSE(engine.FindObjectOfType<CustomLeaderboardPanel>(true));
    }
}

}  // namespace
}  // namespace prism
