/*
 * Sets the player's diamonds before a run when the options give them, and reports assets and
 * cooldowns when asked. Start and Report share no members: the amounts go through
 * PlayerAssetsCenter, and the cooldown records are read from Prefs.
 */
#include "assets_sim_extension.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "assets/item_cd_manager.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"
#include "platform/store/prefs.hpp"
#include "sim_session.hpp"
#include "sim_trace.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

Json Cooldown(const ItemCDProcessor& processor, int64_t now) {
    const std::string key = ItemCDManager::GetItemCDKey(processor.ProcessorId());
    ItemCDProcessor::Record record;
    // No stored text leaves the record at its defaults, without a warning.
    const std::string text = Prefs::GetString(key);
    std::string error;
    if (!text.empty() && !JsonRecord::Read(text, record, &error))
        Log::Warning("sim report: the stored record " + key + " is damaged (" + error + ")");
    // A record can still say ticking after its end has passed: it is then reported as ticking with
    // 0 seconds left. An end 5 seconds after now gives 5.
    const bool running = record.Ticking && record.EndTicks > now;
    return {{"id", std::string(processor.ProcessorId())},
            {"ticking", record.Ticking},
            {"secondsLeft", running ? SimSeconds(Clock::TicksToSeconds(record.EndTicks - now)) : 0.0}};
}

void ReportAssets(Json& report) {
    report["diamonds"] = PlayerAssetsCenter::GetPlayerDiamonds();
    report["materials"] = PlayerAssetsCenter::GetColorMaterials();
    Json cooldowns = Json::array();
    if (const ItemCDManager* manager = ItemCDManager::Instance()) {
        // Read once, so that all the cooldowns are measured against the same moment.
        const int64_t now = Clock::UtcNowTicks();
        for (const auto& processor : manager->processorList)
            if (const ItemCDProcessor* live = processor.Get()) cooldowns.push_back(Cooldown(*live, now));
    }
    report["cooldowns"] = std::move(cooldowns);
}

class AssetsSimExtension final : public SimExtension {
public:
    void Start(SimSession& session) override {
        const auto& diamonds = session.Options().diamonds;
        // Without the option the stored amounts stay as they are. Amounts and keys are paired by
        // index below, so there must be a key for each amount.
        if (!diamonds) return;
        for (std::size_t i = 0; i < diamonds->size(); ++i)
            PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[i], (*diamonds)[i]);
    }
    void Report(Json& report) override { ReportAssets(report); }
};

}  // namespace

std::unique_ptr<SimExtension> MakeAssetsSimExtension() { return std::make_unique<AssetsSimExtension>(); }

}  // namespace prism
