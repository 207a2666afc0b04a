#pragma once
// The timed diamond reward: a cooldown of TIMING_REWARD_SPAN started when
// the player cannot pay for something in diamonds, after which
// `diamondsReward` diamonds of each colour are stored. Its record holds the
// reward too, so once a record exists the stored amounts are the ones in
// effect.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/item_cd_manager.hpp"
#include "assets/item_cd_processor.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/core/event.hpp"

namespace prism {

class DiamondTimingRewardProcessor : public ItemCDProcessor {
public:
    using Rewards = std::array<int, PlayerAssetsCenter::COLOR_COUNT>;
    using OnTicking = Event<DiamondTimingRewardProcessor&>;
    using OnTickFinished = Event<DiamondTimingRewardProcessor&>;

    static constexpr std::string_view PROCESSOR_ID = "DiamondTimingReward";
    static constexpr ItemCDManager::Timespan TIMING_REWARD_SPAN = std::chrono::minutes(2);

    // Diamonds granted per colour (0 red, 1 yellow, 2 blue) when the cooldown ends.
    Rewards diamondsReward{20, 20, 20};
    // At every check while the cooldown runs.
    OnTicking onTicking;
    // Once the cooldown has ended and the reward has been stored.
    OnTickFinished onTickFinished;

    // When any colour's stored diamonds are below `lessThanItems` of that
    // colour, starts the cooldown (a running one goes on unchanged) and
    // returns true; false when no colour is short.
    static bool TryStartTimingReward(const Rewards& lessThanItems);

    std::string_view ProcessorId() const override { return PROCESSOR_ID; }
    void OnProcessTicking() override;
    void OnProcessFinished() override;

    // The record also holds "diamondsReward"; a stored reward that is not
    // three amounts of 0 or more is damage.
    std::string WriteRecord() const override;
    bool ReadRecord(std::string_view text, std::string& error) override;

private:
    struct RewardRecord : Record {
        std::vector<int> diamondsReward;
        template <class V>
        void Members(V& v) {
            Record::Members(v);
            v("diamondsReward", diamondsReward);
        }
    };
};

}  // namespace prism
