#pragma once
// A checkpoint level as content describes it, one file a level
// (content/checkpoints/), and what the scene makes of it: the level's
// description for its button and the template of its road.
//
//   {"label": "1", "name": "FirstSteps", "runtime": "SceneCheckPointBase",
//    "length": 300, "music": "LevelMusicCalm",
//    "rewards": {"oneStar": [1, 1, 1], "twoStars": [2, 2, 2], "threeStars": [4, 4, 4]},
//    "road":   [{"look": "RoadLamps", "from": -20, "to": 140, "height": 0}, ...],
//    "blocks": [{"block": "LowBlock", "lane": 1, "z": 60, "oncoming": 0}, ...],
//    "coins":  [{"group": "RCoins", "item": "Coin", "lane": 0, "z": 30, "count": 5,
//                "spacing": 2, "height": 1, "jump": false}, ...]}
//
// Lanes are 0 (red, left) to 2 (blue, right). A piece of road covers z from
// `from` to `to` with its top at `height`; where no piece lies there is a
// gap, and a deadly zone lies under the whole level. Blocks stand, and coins
// float `height` above, the road under them (over a gap: the last piece
// before it); a jump row starts `height` above the road at its first coin. A block with `oncoming` runs towards the start at that many
// units a second from the moment the road is made. A row of `count` coins
// runs `spacing` apart along z; a `jump` row follows the arc of the
// player's jump taken at the row's first coin. The finish stands across the
// road at z = `length`, the level's length from the start.
#include <array>
#include <string>
#include <vector>

#include "modes/check_point_info.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class WorldTemplates;
struct WorldTemplateSettings;

struct LevelRewardSettings {
    std::vector<int> oneStar{0, 0, 0};
    std::vector<int> twoStars{0, 0, 0};
    std::vector<int> threeStars{0, 0, 0};
    template <class V>
    void Members(V& v) {
        v("oneStar", oneStar);
        v("twoStars", twoStars);
        v("threeStars", threeStars);
    }
};

struct LevelPieceSettings {
    // The name of a road piece of the world templates, whose look it takes.
    std::string look = "RoadLamps";
    float from = 0;
    float to = 100;
    float height = 0;
    template <class V>
    void Members(V& v) {
        v("look", look);
        v("from", from);
        v("to", to);
        v("height", height);
    }
};

struct LevelBlockSettings {
    std::string block;
    int lane = 1;
    float z = 0;
    float oncoming = 0;
    template <class V>
    void Members(V& v) {
        v("block", block);
        v("lane", lane);
        v("z", z);
        v("oncoming", oncoming);
    }
};

struct LevelCoinSettings {
    // "RCoins", "YCoins" or "BCoins": the colour the coin counts for in the task.
    std::string group;
    // A coin or diamond of the world templates.
    std::string item = "Coin";
    int lane = 1;
    float z = 0;
    int count = 1;
    float spacing = 2;
    float height = 1;
    bool jump = false;
    template <class V>
    void Members(V& v) {
        v("group", group);
        v("item", item);
        v("lane", lane);
        v("z", z);
        v("count", count);
        v("spacing", spacing);
        v("height", height);
        v("jump", jump);
    }
};

struct CheckPointLevelSettings {
    // The button's label, a decimal integer: the levels' order.
    std::string label;
    std::string name;
    // "SceneCheckPointBase", or "SceneCheckPoint8" for the level whose task is 40 of each colour.
    std::string runtime = "SceneCheckPointBase";
    float length = 0;
    std::string music;
    LevelRewardSettings rewards;
    std::vector<LevelPieceSettings> road;
    std::vector<LevelBlockSettings> blocks;
    std::vector<LevelCoinSettings> coins;
    template <class V>
    void Members(V& v) {
        v("label", label);
        v("name", name);
        v("runtime", runtime);
        v("length", length);
        v("music", music);
        v("rewards", rewards);
        v("road", road);
        v("blocks", blocks);
        v("coins", coins);
    }
};

// What the road template is made with, from the scene.
struct CheckPointLevelParts {
    const WorldTemplateSettings& world;
    const WorldTemplates& templates;
    float laneWidth = 2;
    // The player's running speed, take-off speed and gravity, for jump rows.
    float runSpeed = 10;
    float jumpSpeed = 10.9f;
    float gravity = 9.8f;
    // The lane colours, which the coins show in the preview before a run tints them.
    std::array<Color, 3> laneColors{};
};

struct CheckPointLevel {
    std::string label;
    CheckPointInfo info;
    TemplateRef road;
};

inline constexpr int LEVEL_LANES = 3;
// The runtimes a level may name.
inline constexpr const char* CHECK_POINT_RUNTIME_BASE = "SceneCheckPointBase";
inline constexpr const char* CHECK_POINT_RUNTIME_FIXED_TASK = "SceneCheckPoint8";
// The player starts at z = 0 on the road; the road must reach this far behind.
inline constexpr float LEVEL_START_ROAD = -5;

// Throws std::invalid_argument naming the level and the member for a level
// that cannot be played: a label that is not a decimal integer, no name, an
// unknown runtime, music, look, block or item, a length not above 0, a
// reward row that is not three amounts of 0 or more, no road under the
// start or the finish, a piece that is not longer than 0, a lane outside
// 0..2, or a block or coin at or beyond the finish.
CheckPointLevel MakeCheckPointLevel(const CheckPointLevelSettings& settings, const CheckPointLevelParts& parts);

// The top of the road under `z`: the highest piece there; over a gap, the
// last piece before it; before every piece, 0.
float LevelRoadHeight(const std::vector<LevelPieceSettings>& road, float z);

}  // namespace prism
