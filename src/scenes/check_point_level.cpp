/*
 * Turns a level's settings into a playable level, or refuses them with an exception at the first
 * broken rule. MakeCheckPointLevel checks the level's own members, then road, blocks and coins,
 * and only afterwards fills the info and builds the road template. The checks share one
 * LevelCheck, which puts the level's name in front of each message. LevelRoadHeight stands apart
 * from them and answers how high the road is at a given z.
 */
#include "scenes/check_point_level.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/audio/audio_clip_library.hpp"
#include "scenes/templates/check_point_road_template.hpp"
#include "scenes/world_templates.hpp"

namespace prism {
namespace {

class LevelCheck {
public:
    // A level without a name is reported by its label, so the error about the missing name still
    // tells which level it is.
    explicit LevelCheck(const CheckPointLevelSettings& s) : level(s.name.empty() ? "level " + s.label : s.name) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument("checkpoint level " + level + ": " + what);
    }
    // The caller builds the message even when the check passes, so its expression must be valid in
    // both cases.
    void That(bool ok, const std::string& what) const {
        if (!ok) Fail(what);
    }

private:
    std::string level;
};

bool IsDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus or blank, and stops at the first character that
    // does not fit: "12a" gives 12 but leaves ptr short of end, so it is refused. A number too big
    // for int is refused through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

CheckPointInfo::Amounts RewardRow(const LevelCheck& check, const std::vector<int>& row, const char* member) {
    // A wrong size throws here, which keeps the three indexed reads below within the row.
    check.That(row.size() == 3, std::string("rewards.") + member + " needs 3 amounts, has " + std::to_string(row.size()));
    for (int amount : row) check.That(amount >= 0, std::string("rewards.") + member + " has a negative amount");
    return {row[0], row[1], row[2]};
}

bool Covered(const std::vector<LevelPieceSettings>& road, float z) {
    // Both ends count, so pieces from 0 to 100 and from 100 to 200 leave no gap at 100.
    return std::any_of(road.begin(), road.end(), [z](const LevelPieceSettings& p) { return p.from <= z && z <= p.to; });
}

const PickupSettings* FindPickup(const std::vector<PickupSettings>& list, const std::string& name) {
    for (const PickupSettings& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

void CheckRoad(const LevelCheck& check, const CheckPointLevelSettings& s, const CheckPointLevelParts& parts) {
    check.That(!s.road.empty(), "has no road");
    for (std::size_t i = 0; i < s.road.size(); ++i) {
        const LevelPieceSettings& piece = s.road[i];
        const std::string at = "road[" + std::to_string(i) + "]";
        check.That(piece.to > piece.from, at + " must end after it starts");
        const auto& looks = parts.world.roadPieces;
        check.That(std::any_of(looks.begin(), looks.end(), [&](const RoadPieceSettings& r) { return r.name == piece.look; }),
                   at + " has no road piece look named '" + piece.look + "'");
    }
    // Gaps between the start and the finish are not refused; LevelRoadHeight has an answer for
    // them.
    check.That(Covered(s.road, LEVEL_START_ROAD) && Covered(s.road, 0), "needs road under the start (z from -5 to 0)");
    check.That(Covered(s.road, s.length), "needs road under the finish at z = " + std::to_string(s.length));
}

void CheckBlocks(const LevelCheck& check, const CheckPointLevelSettings& s, const CheckPointLevelParts& parts) {
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const LevelBlockSettings& block = s.blocks[i];
        const std::string at = "blocks[" + std::to_string(i) + "]";
        const auto& blocks = parts.world.blocks;
        check.That(std::any_of(blocks.begin(), blocks.end(), [&](const BlockSettings& b) { return b.name == block.block; }),
                   at + " has no block named '" + block.block + "'");
        check.That(block.lane >= 0 && block.lane < LEVEL_LANES, at + " lane must be 0, 1 or 2");
        check.That(block.z > 0 && block.z < s.length, at + " must stand between the start and the finish");
        check.That(block.oncoming >= 0, at + " oncoming must not be negative");
    }
}

void CheckCoins(const LevelCheck& check, const CheckPointLevelSettings& s, const CheckPointLevelParts& parts) {
    static const std::array<std::string, 3> GROUPS{"RCoins", "YCoins", "BCoins"};
    for (std::size_t i = 0; i < s.coins.size(); ++i) {
        const LevelCoinSettings& row = s.coins[i];
        const std::string at = "coins[" + std::to_string(i) + "]";
        check.That(std::find(GROUPS.begin(), GROUPS.end(), row.group) != GROUPS.end(),
                   at + " group must be RCoins, YCoins or BCoins, not '" + row.group + "'");
        check.That(FindPickup(parts.world.coins, row.item) || FindPickup(parts.world.diamonds, row.item),
                   at + " has no coin or diamond named '" + row.item + "'");
        check.That(row.lane >= 0 && row.lane < LEVEL_LANES, at + " lane must be 0, 1 or 2");
        check.That(row.count >= 1, at + " needs at least one coin");
        check.That(row.spacing > 0, at + " spacing must be positive");
        // Count and spacing are known to be positive by now, so the first and last coin bound the
        // whole row. With z 30, count 5 and spacing 2 the last one is at 30 + 2 * 4 = 38.
        const float last = row.z + row.spacing * float(row.count - 1);
        check.That(row.z > 0 && last < s.length, at + " must lie between the start and the finish");
    }
}

}  // namespace

float LevelRoadHeight(const std::vector<LevelPieceSettings>& road, float z) {
    bool under = false;
    float height = 0;
    const LevelPieceSettings* before = nullptr;
    for (const LevelPieceSettings& piece : road) {
        if (piece.from <= z && z <= piece.to) {
            // The first piece found sets the height and only later ones are compared with it,
            // because a maximum starting from 0 would lift a road that lies below 0.
            height = under ? std::max(height, piece.height) : piece.height;
            under = true;
        } else if (piece.to < z && (!before || piece.to > before->to)) {
            before = &piece;
        }
    }
    if (under) return height;
    // With pieces from 0 to 100 at height 1 and from 120 to 200 at height 3, z = 110 gives 1, z =
    // 210 gives 3, and z = -10, before both, gives 0.
    return before ? before->height : 0;
}

CheckPointLevel MakeCheckPointLevel(const CheckPointLevelSettings& s, const CheckPointLevelParts& parts) {
    const LevelCheck check(s);
    check.That(IsDecimal(s.label), "label \"" + s.label + "\" is not a decimal integer");
    check.That(!s.name.empty(), "needs a name");
    check.That(s.runtime == CHECK_POINT_RUNTIME_BASE || s.runtime == CHECK_POINT_RUNTIME_FIXED_TASK,
               "runtime must be " + std::string(CHECK_POINT_RUNTIME_BASE) + " or " + CHECK_POINT_RUNTIME_FIXED_TASK);
    check.That(s.length > 0, "length must be positive");
    check.That(AudioClipLibrary::Shared().Has(s.music), "has no music named '" + s.music + "'");
    CheckRoad(check, s, parts);
    CheckBlocks(check, s, parts);
    CheckCoins(check, s, parts);

    CheckPointLevel level;
    level.label = s.label;
    level.info.checkPointName = s.name;
    level.info.rawDistance = s.length;
    level.info.finishedRewardS = RewardRow(check, s.rewards.oneStar, "oneStar");
    level.info.finishedRewardSS = RewardRow(check, s.rewards.twoStars, "twoStars");
    level.info.finishedRewardSSS = RewardRow(check, s.rewards.threeStars, "threeStars");
    // Built last, when the look, block and item names are known to exist in the world templates.
    level.road = CheckPointRoadTemplate(s, parts);
    return level;
}

}  // namespace prism
