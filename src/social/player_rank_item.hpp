#pragma once
// One row of the leaderboard screen: the player's platform picture
// ("PlatformImage"), name and score ("PlayerInfoText": the name on the
// first line, in #DB9019 for the player's own entry, then the score and
// `scoreSubfix`) and rank ("RankText": "2K+" from 1000 on).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "social/custom_leaderboard_panel.hpp"

namespace prism {

class Image;
class Text;

class PlayerRankItem : public Component {
public:
    static constexpr const char* PLATFORM_IMAGE = "PlatformImage";
    static constexpr const char* PLAYER_INFO_TEXT = "PlayerInfoText";
    static constexpr const char* RANK_TEXT = "RankText";
    static constexpr const char* SELF_INFO_FORMAT = "<color=#DB9019>{0}</color>\n{1}{2}";
    static constexpr const char* INFO_FORMAT = "{0}\n{1}{2}";

    Ref<Image> platformImage;
    Ref<Text> playerInfoText;
    Ref<Text> rankText;
    // After the score, for a unit.
    std::string scoreSubfix;
    CustomLeaderboardPanel::RankEntry rankEntry;

    void SetEntry(CustomLeaderboardPanel::RankEntry entry);
    std::string GetRankString() const;
    // "{0}K+" with the whole thousands from 1000 on, the decimal rank below.
    static std::string RankString(int rank);

    void Awake() override;
};

}  // namespace prism
