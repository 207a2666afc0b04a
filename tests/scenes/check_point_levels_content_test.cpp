// The checkpoint levels in content/: a dozen or more, in label order, each
// one a road with its coin groups and a finish, and harder from one to the
// next in ways a player notices; and the faults a level file can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "modes/check_point_collision_processor.hpp"
#include "modes/scene_check_point8.hpp"
#include "modes/scene_check_point_base.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "player/block_collision_processor.hpp"
#include "player/coin.hpp"
#include "scenes/check_point_level.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/check_point_road_template.hpp"
#include "scenes/world_templates.hpp"

namespace prism {
namespace {

// The index file's shape: Members ties the JSON key to the field for ReadSceneConfig.
struct LevelList {
    std::vector<std::string> levels;
    template <class V>
    void Members(V& v) {
        v("levels", levels);
    }
};

// Keeps the order of the index file, which the tests compare with the labels.
std::vector<CheckPointLevelSettings> ContentLevels() {
    std::vector<CheckPointLevelSettings> out;
    for (const std::string& file : ReadSceneConfig<LevelList>("scenes/check_point.json").levels)
        out.push_back(ReadSceneConfig<CheckPointLevelSettings>(file));
    return out;
}

// What makes a level hard, as a player meets it.
struct Difficulty {
    // All start at 0, so overlapping pieces, steps down and standing blocks never lower a maximum.
    float widestGap = 0, highestStep = 0, fastestBlock = 0;
    // Blocks, gaps and steps up: everything the runner must get past.
    float hazards = 0;
};

// Compares each road piece with the one before it along z. Pieces 0 to 40 at height 0 and 43 to 80
// at height 0.5 give a gap of 3, a step of 0.5 and one hazard, added to one hazard per block.
Difficulty Measure(const CheckPointLevelSettings& level) {
    Difficulty d;
    std::vector<LevelPieceSettings> road = level.road;
    // A level file may list its pieces in any order, and neighbours make sense only when sorted by
    // their start. The sort works on a copy, so the level itself stays as read.
    std::sort(road.begin(), road.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    d.hazards = float(level.blocks.size());
    for (std::size_t i = 1; i < road.size(); ++i) {
        const float gap = road[i].from - road[i - 1].to, step = road[i].height - road[i - 1].height;
        d.widestGap = std::max(d.widestGap, gap);
        d.highestStep = std::max(d.highestStep, step);
        // A gap that also leads upwards is one obstacle to the runner and counts once.
        if (gap > 0 || step > 0) ++d.hazards;
    }
    for (const auto& block : level.blocks) d.fastestBlock = std::max(d.fastestBlock, block.oncoming);
    return d;
}

class CheckPointLevelsContentTest : public ::testing::Test {
protected:
    CheckPointLevelsContentTest() { Log::Clear(); }
    Engine engine;
    // The order matters: the templates are built from the world settings, and the parts from both.
    WorldTemplateSettings world = ReadSceneConfig<WorldTemplateSettings>("world/templates.json");
    WorldTemplates templates{world};
    CheckPointLevelParts parts{world, templates};
};

TEST_F(CheckPointLevelsContentTest, ADozenLevelsInLabelOrderThatGetHarder) {
    const auto levels = ContentLevels();
    ASSERT_GE(levels.size(), 12u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        // Labels count from 1 and indices from 0, so the list has to be complete and in order.
        EXPECT_EQ(levels[i].label, std::to_string(i + 1));
        EXPECT_NO_THROW(MakeCheckPointLevel(levels[i], parts));
        // Looks only among the names already passed, so the second of two equal names is the one
        // reported.
        EXPECT_EQ(std::count(names.begin(), names.end(), levels[i].name), 0) << "names key the stored progress";
        names.push_back(levels[i].name);
        if (i > 0) {
            EXPECT_GT(levels[i].length, levels[i - 1].length) << "every level is longer than the one before";
        }
        // Comparing two truths checks both directions: the eighth level must have the fixed task,
        // and no other level may have it.
        EXPECT_EQ(levels[i].runtime == CHECK_POINT_RUNTIME_FIXED_TASK, i == 7) << "the eighth level's task is fixed";
    }
    // The last third against the first: wider gaps, higher steps, faster
    // blocks, more to get past, and a bigger reward for three stars.
    const auto hardest = [&](std::size_t from, std::size_t to, const std::function<float(const Difficulty&)>& of) {
        float most = 0;
        for (std::size_t i = from; i < to; ++i) most = std::max(most, of(Measure(levels[i])));
        return most;
    };
    // With 12 levels, third is 4 and last is 8, so levels 1 to 4 are set against 9 to 12. With 14
    // it is 1 to 4 against 11 to 14, and the middle is not compared. The hardest level of each
    // group counts, so a single easy level among the last does no harm.
    const std::size_t third = levels.size() / 3, last = levels.size() - third;
    for (const auto& [what, of] : std::vector<std::pair<const char*, std::function<float(const Difficulty&)>>>{
             {"gap", [](const Difficulty& d) { return d.widestGap; }},
             {"step", [](const Difficulty& d) { return d.highestStep; }},
             {"oncoming speed", [](const Difficulty& d) { return d.fastestBlock; }},
             {"hazards", [](const Difficulty& d) { return d.hazards; }}})
        EXPECT_GT(hardest(last, levels.size(), of), hardest(0, third, of)) << what;
    EXPECT_GT(levels.back().rewards.threeStars[0], levels.front().rewards.threeStars[0]);
}

// Uses the eighth level because its runtime differs from the others', which shows that the
// settings choose the component on the road.
TEST_F(CheckPointLevelsContentTest, ARoadCarriesItsRuntimeMusicCoinGroupsFinishAndDeadlyZone) {
    const auto levels = ContentLevels();
    const CheckPointLevel made = MakeCheckPointLevel(levels[7], parts);
    GameObject& road = Instantiate(*made.road);
    engine.Frame(0.02f);
    EXPECT_NE(road.GetComponent<SceneCheckPoint8>(), nullptr);
    ASSERT_NE(road.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(road.GetComponent<AudioSource>()->clip->name(), levels[7].music);
    int coins = 0;
    // Every group has to exist, even one the level puts no coins in. The coins are summed over all
    // groups, so a row that was lost or made twice shows in the total.
    for (const char* group : SceneCheckPointBase::COIN_GROUPS) {
        const GameObject* g = road.Find(group);
        ASSERT_NE(g, nullptr) << group;
        std::vector<Coin*> found;
        g->GetComponentsInChildren(found);
        coins += int(found.size());
    }
    int rowCoins = 0;
    for (const auto& row : levels[7].coins) rowCoins += row.count;
    EXPECT_EQ(coins, rowCoins);
    const GameObject* finish = road.Find(LEVEL_FINISH_CHILD);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->tag, CheckPointCollisionProcessor::CHECK_POINT_TAG);
    const BoxCollider* gate = finish->Find(LEVEL_GATE_CHILD)->GetComponent<BoxCollider>();
    EXPECT_FALSE(gate->isTrigger) << "the finish is solid: the player runs into it";
    // The gate's near face, not its middle, lies at the level's length, so the player touches it
    // exactly when the distance is run.
    EXPECT_NEAR(gate->bounds().min.z, levels[7].length, 1e-3f);
    // Unlike the gate, the zone is a trigger: the player passes into it and is not stopped by it.
    // It carries the tag of the road's blocks.
    const GameObject* zone = road.Find(LEVEL_DEADLY_ZONE_CHILD);
    EXPECT_EQ(zone->tag, BlockCollisionProcessor::ROAD_BLOCK_TAG);
    EXPECT_TRUE(zone->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(made.info.rawDistance, levels[7].length);
    EXPECT_EQ(made.info.finishedRewardSSS[0], levels[7].rewards.threeStars[0]);
}

// Each case spoils one thing in a level that is otherwise valid, and the message has to contain
// the words that name it. Otherwise a level refused for some other reason would pass as well.
TEST_F(CheckPointLevelsContentTest, ALevelThatCannotBePlayedIsRefusedNamingTheFault) {
    // The smallest level that is accepted: its single road piece runs from -10 to 110 and so
    // reaches past both the start at 0 and the finish at 100.
    const auto valid = [] {
        CheckPointLevelSettings s;
        s.label = "1";
        s.name = "Test";
        s.length = 100;
        s.music = "LevelMusicCalm";
        s.road = {{"RoadLamps", -10, 110, 0}};
        return s;
    };
    // Several cases sit right on a limit: a piece from 50 to 50 has no length, and a block at 100
    // stands on the finish itself, which no longer counts as before it.
    struct Case {
        const char* fault;
        std::function<void(CheckPointLevelSettings&)> spoil;
    } cases[] = {
        {"label", [](auto& s) { s.label = "one"; }},
        {"name", [](auto& s) { s.name.clear(); }},
        {"runtime", [](auto& s) { s.runtime = "SceneCheckPoint9"; }},
        {"length", [](auto& s) { s.length = 0; }},
        {"music", [](auto& s) { s.music = "Silence"; }},
        {"look", [](auto& s) { s.road[0].look = "RoadOfGold"; }},
        {"start", [](auto& s) { s.road[0].from = 5; }},
        {"finish", [](auto& s) { s.road[0].to = 90; }},
        {"end after", [](auto& s) { s.road.push_back({"RoadLamps", 50, 50, 0}); }},
        {"block named", [](auto& s) { s.blocks.push_back({"Pillar", 1, 50, 0}); }},
        {"lane", [](auto& s) { s.blocks.push_back({"Wall", 3, 50, 0}); }},
        {"between the start and the finish", [](auto& s) { s.blocks.push_back({"Wall", 1, 100, 0}); }},
        {"group", [](auto& s) { s.coins.push_back({"GCoins", "Coin", 1, 20, 1, 2, 1, false}); }},
        {"coin or diamond", [](auto& s) { s.coins.push_back({"RCoins", "Ruby", 1, 20, 1, 2, 1, false}); }},
        {"at least one", [](auto& s) { s.coins.push_back({"RCoins", "Coin", 1, 20, 0, 2, 1, false}); }},
        {"between the start and the finish",
         [](auto& s) { s.coins.push_back({"RCoins", "Coin", 1, 90, 6, 2, 1, false}); }},
        {"3 amounts", [](auto& s) { s.rewards.oneStar = {1, 1}; }},
        {"negative", [](auto& s) { s.rewards.twoStars = {1, -1, 1}; }},
    };
    // If the unspoilt level were refused, the cases below would say nothing about their own
    // faults.
    EXPECT_NO_THROW(MakeCheckPointLevel(valid(), parts));
    for (const Case& c : cases) {
        CheckPointLevelSettings s = valid();
        c.spoil(s);
        // Caught by hand because the text matters as well as the type. An exception of another
        // type is not caught here and fails the test.
        try {
            MakeCheckPointLevel(s, parts);
            ADD_FAILURE() << c.fault << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace prism
