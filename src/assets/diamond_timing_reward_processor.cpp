/*
 * Starts the reward cooldown when a colour runs short, pays the reward when the cooldown ends, and
 * saves the reward amounts along with the cooldown's own record. Listeners are told of the end
 * only after the diamonds have been added, so they must not add them to the store again.
 */
#include "assets/diamond_timing_reward_processor.hpp"

#include <algorithm>

#include "platform/json/json_record.hpp"

namespace prism {

bool DiamondTimingRewardProcessor::TryStartTimingReward(const Rewards& lessThanItems) {
    bool shortOfAny = false;
    // One short colour is enough: 5, 30 and 30 diamonds against a need of 10 each gives true. Once
    // a colour is short, the remaining ones are not looked up.
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i)
        shortOfAny = shortOfAny || PlayerAssetsCenter::GetPlayerDiamonds(i) < lessThanItems[std::size_t(i)];
    if (!shortOfAny) return false;
    // False here only means the cooldown is already running, which is what the player needs.
    ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(TIMING_REWARD_SPAN);
    return true;
}

void DiamondTimingRewardProcessor::OnProcessTicking() { onTicking.Raise(*this); }

void DiamondTimingRewardProcessor::OnProcessFinished() {
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i)
        PlayerAssetsCenter::AddDiamonds(i, diamondsReward[std::size_t(i)]);
    onTickFinished.Raise(*this);
}

std::string DiamondTimingRewardProcessor::WriteRecord() const {
    RewardRecord record{BaseRecord(), {diamondsReward.begin(), diamondsReward.end()}};
    return JsonRecord::Write(record);
}

bool DiamondTimingRewardProcessor::ReadRecord(std::string_view text, std::string& error) {
    // The text is read into a separate record, and the processor changes only after all checks
    // pass, so a refused text leaves its state as it was. The record uses a vector so that a wrong
    // count can be seen: two amounts report "expected 3 amounts, got 2".
    RewardRecord record{BaseRecord(), {diamondsReward.begin(), diamondsReward.end()}};
    if (!JsonRecord::Read(text, record, &error)) return false;
    if (record.diamondsReward.size() != diamondsReward.size()) {
        error = "diamondsReward: expected " + std::to_string(diamondsReward.size()) + " amounts, got " +
                std::to_string(record.diamondsReward.size());
        return false;
    }
    if (std::any_of(record.diamondsReward.begin(), record.diamondsReward.end(), [](int amount) { return amount < 0; })) {
        error = "diamondsReward: a reward cannot be negative";
        return false;
    }
    ApplyBaseRecord(record);
    std::copy(record.diamondsReward.begin(), record.diamondsReward.end(), diamondsReward.begin());
    return true;
}

}  // namespace prism
