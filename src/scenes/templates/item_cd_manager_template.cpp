/*
 * Turns the cooldown config into a template for one object that carries the timed reward and its
 * manager. The config is read and checked when the template is requested, so a bad value throws
 * there and not when an object is built from it. The builder works from its own copies of the
 * checked values.
 */
#include "scenes/templates/item_cd_manager_template.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/item_cd_manager.hpp"
#include "scenes/scene_config.hpp"

namespace prism {
namespace {

struct TimingRewardSection {
    std::vector<int> diamondsReward{20, 20, 20};
    template <class V>
    void Members(V& v) {
        v("diamondsReward", diamondsReward);
    }
};

struct CooldownsConfig {
    float TimerInterval = 0.2f;
    TimingRewardSection diamondTimingReward;
    template <class V>
    void Members(V& v) {
        v("TimerInterval", TimerInterval);
        v("diamondTimingReward", diamondTimingReward);
    }
};

DiamondTimingRewardProcessor::Rewards ToRewards(const std::vector<int>& amounts) {
    DiamondTimingRewardProcessor::Rewards rewards{};
    // The length is checked before the copy because the target has a fixed size and a longer list
    // would run past its end. {20, 20, 20} passes; {20, 20} and {20, -1, 20} throw.
    if (amounts.size() != rewards.size() || std::any_of(amounts.begin(), amounts.end(), [](int a) { return a < 0; }))
        throw std::runtime_error(std::string("scene config ") + COOLDOWNS_CONFIG +
                                 ": diamondsReward needs three amounts of 0 or more");
    std::copy(amounts.begin(), amounts.end(), rewards.begin());
    return rewards;
}

}  // namespace

TemplateRef ItemCDManagerTemplate() {
    const auto config = ReadSceneConfig<CooldownsConfig>(COOLDOWNS_CONFIG);
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(config.TimerInterval > 0))
        throw std::runtime_error(std::string("scene config ") + COOLDOWNS_CONFIG + ": TimerInterval must be positive");
    const auto rewards = ToRewards(config.diamondTimingReward.diamondsReward);
    return MakeTemplate("ItemCDManager", [config, rewards](GameObject& o) {
        auto& timingReward = o.AddComponent<DiamondTimingRewardProcessor>();
        timingReward.diamondsReward = rewards;
        auto& manager = o.AddComponent<ItemCDManager>();
        // The manager points at the reward component on its own object, so that component has to
        // be added first.
        manager.processorList = {&timingReward};
        manager.TimerInterval = config.TimerInterval;
    });
}

}  // namespace prism
