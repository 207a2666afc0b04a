#pragma once
// Runs the persistent cooldown timers (ItemCDProcessor kinds) against the
// wall clock in UTC. A check runs when `TimerInterval` seconds of frame time
// have gathered (the surplus is dropped): each running processor ticks, or
// finishes once its end is reached. A processor's record is stored (and the
// store flushed) whenever it starts, is shortened or ends, and every record is
// restored when the manager is created, so a cooldown runs on while the game
// is closed and finishes at the first check after the next start. An end is
// one store commit: whatever the processor pays on finishing is stored
// together with its finished record.
//
// A restored record is trusted only as far as it is sound: a damaged one
// (not JSON, a member of the wrong type) is logged and the processor keeps
// the values it was configured with; a running one that ends before it
// starts ends at the first check; one that starts in the future (the clock
// went back) starts again now with the same length. Either way a reward is
// granted once, by the one check that finds the end reached.
//
// A singleton kept across scene loads: a later manager destroys its object.
// The kind operations go through the registered manager and look up the
// first processor of kind T in `processorList`.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/item_cd_processor.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class ItemCDManager : public Component {
public:
    // Cooldown lengths in clock ticks; std::chrono::minutes(2) or seconds(2)
    // convert to it exactly.
    using Timespan = std::chrono::duration<int64_t, std::ratio<1, Clock::TICKS_PER_SECOND>>;

    static constexpr const char* CD_KEY_PREFIX = "CDProcessor_";

    // The registered manager, or null.
    static ItemCDManager* Instance() { return instance.Get(); }

    // Every processor the manager runs, in check order.
    std::vector<Ref<ItemCDProcessor>> processorList;
    float TimerInterval = 0.2f;
    // Frame time gathered since the last check.
    float timer = 0;

    // The first processor of kind T, or null (also without a manager).
    template <class T>
    static T* GetProcessor() {
        ItemCDManager* manager = Instance();
        if (!manager) return nullptr;
        for (const auto& processor : manager->processorList)
            if (auto* kind = dynamic_cast<T*>(processor.Get())) return kind;
        return nullptr;
    }

    template <class T>
    static bool IsItemOnCDTicking() {
        T* processor = GetProcessor<T>();
        return processor && processor->Ticking;
    }

    // Starts the first processor of kind T that is not running: from now, for
    // `cdTimespan`. False when there is none (the one of that kind is
    // running already, or there is no manager).
    template <class T>
    static bool StartItemCD(Timespan cdTimespan) {
        ItemCDManager* manager = Instance();
        if (!manager) return NoManager("start a cooldown");
        for (const auto& processor : manager->processorList) {
            auto* kind = dynamic_cast<T*>(processor.Get());
            if (kind && !kind->Ticking) {
                StartCD(*kind, cdTimespan);
                return true;
            }
        }
        return false;
    }

    // Moves the end of the first processor of kind T, running or not, to its
    // start plus `cdTimespan` and stores it. False without such a processor.
    template <class T>
    static bool ResetCDFinishedTime(Timespan cdTimespan) {
        if (!Instance()) return NoManager("move the end of a cooldown");
        T* processor = GetProcessor<T>();
        if (!processor) return false;
        ResetCDEnd(*processor, cdTimespan);
        return true;
    }

    // The player-scoped store key of a processor's record.
    static std::string GetItemCDKey(std::string_view processorId);

    // LoadItemCD for every processor, in order.
    void LoadItemProcessors();
    // Overwrites the processor from its stored record; false when there is
    // none, it is empty or it is damaged (logged).
    static bool LoadItemCD(ItemCDProcessor& processor);
    // Writes the processor's record and flushes the store; false (logged) when
    // the store refused it.
    static bool StoreItemCD(const ItemCDProcessor& processor);
    // One check of every running processor against the clock, read once.
    void CDRunning();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool NoManager(const char* action);
    static void StartCD(ItemCDProcessor& processor, Timespan cdTimespan);
    static void ResetCDEnd(ItemCDProcessor& processor, Timespan cdTimespan);
    // Makes a restored running cooldown sound against `now`; true when it changed.
    static bool SettleRestoredTimes(ItemCDProcessor& processor, int64_t now);

    static inline Ref<ItemCDManager> instance;
};

}  // namespace prism
