// The checkpoint mode in sim runs on one data folder, as a player's
// launches would go: a start refused for want of diamonds, a paid start,
// a first finish that opens the next level six seconds after the reload,
// a later launch that finds it simply open, and a worse run that changes
// nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

class CheckPointSimTest : public ::testing::Test {
protected:
    CheckPointSimTest() { Log::Clear(); }

    Json Launch(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--scene", "CheckPoint", "--data", data.Path().string(), "--trace"};
        args.insert(args.end(), extra.begin(), extra.end());
        return SimSession(ParseSimOptions(args)).Run();
    }
    static std::vector<Json> Events(const Json& report, const std::string& type) {
        std::vector<Json> out;
        for (const auto& e : report["events"])
            if (e["type"] == type) out.push_back(e);
        return out;
    }
    static const Json& Level(const Json& report, std::size_t i) { return report["checkpoint"]["levels"][i]; }
    static const Json& Button(const Json& report, std::size_t i) { return report["checkpoint"]["panel"]["buttons"][i]; }

    TempDataDir data;
};

TEST_F(CheckPointSimTest, TooFewDiamondsOpenTheTimedRewardOfferAndFiveOfEachPayTheStart) {
    const Json refused = Launch({"--level", "1", "--diamonds", "4,9,9", "--seconds", "4"});
    EXPECT_EQ(refused["levelPick"]["outcome"], "not paid");
    EXPECT_EQ(refused["diamonds"], Json::array({4, 9, 9}));
    EXPECT_TRUE(refused["checkpoint"]["playing"].is_null());
    EXPECT_TRUE(refused["checkpoint"]["panel"]["start"]["shown"]);
    ASSERT_EQ(refused["cooldowns"].size(), 1u);
    EXPECT_TRUE(refused["cooldowns"][0]["ticking"]) << "the timed reward started";

    const Json paid = Launch({"--level", "1", "--diamonds", "5,5,5", "--seconds", "3"});
    EXPECT_EQ(paid["levelPick"]["outcome"], "started");
    EXPECT_EQ(paid["diamonds"], Json::array({0, 0, 0}));
    ASSERT_TRUE(paid["checkpoint"]["playing"].is_object()) << paid["checkpoint"];
    EXPECT_EQ(paid["checkpoint"]["playing"]["name"], "FirstSteps");
    EXPECT_TRUE(paid["checkpoint"]["panel"].is_null()) << "the selection screen is gone while the level runs";
}

TEST_F(CheckPointSimTest, AFirstFinishOpensTheNextLevelOnceAndALaterLaunchFindsItOpen) {
    const Json first = Launch({"--level", "1", "--diamonds", "5,5,5", "--autoplay", "--seconds", "50"});
    const auto results = Events(first, "checkPointResult");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["finished"], 1);
    EXPECT_EQ(results[0]["finishedStar"], 3);
    ASSERT_EQ(Events(first, "checkPointFinish").size(), 1u);
    const auto reloads = Events(first, "checkPointReload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_NEAR(reloads[0]["time"].get<double>() - results[0]["time"].get<double>(), 5, 0.05);
    const auto unlocks = Events(first, "checkPointUnlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["label"], "2");
    // Six seconds of waiting, then one of the lock shrinking away.
    EXPECT_NEAR(unlocks[0]["time"].get<double>() - reloads[0]["time"].get<double>(), 7, 0.05);

    const int score = results[0]["score"];
    EXPECT_EQ(first["checkpoint"]["CheckPointScore"], score);
    EXPECT_EQ(Level(first, 0), (Json{{"name", "FirstSteps"}, {"score", score}, {"finished", 1.0}, {"finishedStar", 3}}));
    EXPECT_EQ(first["checkpoint"]["panel"]["stars"], 3);
    EXPECT_TRUE(first["checkpoint"]["result"].is_null()) << "consumed by the screen after the reload";
    // The run's coins and the three-star row came in as diamonds.
    const Json& reward = results[0]["reward"];
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(first["diamonds"][c], reward[c].get<int>() + results[0]["extraReward"][c].get<int>()) << c;

    const Json later = Launch({"--seconds", "8"});
    EXPECT_TRUE(Button(later, 1)["unlocked"]);
    EXPECT_TRUE(Events(later, "checkPointUnlock").empty()) << "no second animation";
    EXPECT_TRUE(later["checkpoint"]["panel"]["unlocking"].is_null());
    EXPECT_FALSE(Button(later, 2)["unlocked"]);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// Without the autoplay the runner keeps to the middle lane and runs into the
// first block: a run that beats nothing stored, and a click on a button by
// the path the report gives.
TEST_F(CheckPointSimTest, AWorseRunChangesNothingAndShowsNoNewRecord) {
    Launch({"--level", "1", "--diamonds", "5,5,5", "--autoplay", "--seconds", "40"});
    const Json before = Launch({"--seconds", "1"});
    const Json stored = Level(before, 0);
    const std::string level2 = Button(before, 1)["path"];

    const auto script = data.Path() / "input.txt";
    std::ofstream(script) << "0.5 click:" << level2 << "\n0.7 click:" << before["checkpoint"]["panel"]["buttons"][0]["path"].get<std::string>()
                          << "\n1.0 click:" << before["checkpoint"]["panel"]["start"]["path"].get<std::string>() << "\n";
    const Json worse = Launch({"--diamonds", "5,5,5", "--input", script.string(), "--seconds", "20"});
    for (const auto& click : worse["clicks"]) EXPECT_EQ(click["result"], "pressed") << click;
    const auto results = Events(worse, "checkPointResult");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_LT(results[0]["finished"].get<double>(), 0.5);
    EXPECT_EQ(results[0]["score"], 0);
    ASSERT_EQ(Events(worse, "checkPointReload").size(), 1u);
    EXPECT_NEAR(Events(worse, "checkPointReload")[0]["time"].get<double>() - results[0]["time"].get<double>(), 3, 0.05);
    EXPECT_EQ(Level(worse, 0), stored);
    EXPECT_EQ(worse["checkpoint"]["panel"]["tips"], "");
    EXPECT_EQ(worse["checkpoint"]["CheckPointScore"], before["checkpoint"]["CheckPointScore"]);
}

}  // namespace
}  // namespace prism
