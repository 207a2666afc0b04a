/*
 * Restores, checks and stores cooldowns whose start and end are absolute UTC ticks. Awake
 * registers one manager and loads the records, repairing running ones whose times make no sense;
 * Update then gathers frame time and calls CDRunning at intervals. CDRunning compares each running
 * processor with the clock and either ticks it or ends it, storing the end in a transaction. Frame
 * time decides only how often a check happens, never how long a cooldown lasts.
 */
#include "assets/item_cd_manager.hpp"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/player_setting.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"

namespace prism {
namespace {

// Tick arithmetic on stored values, which may be anything: it saturates
// instead of overflowing.
int64_t AddTicks(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubtractTicks(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Here overflow needs operands of opposite sign: taking away a negative b runs past the
    // maximum, taking away a positive one past the minimum.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::string Name(const ItemCDProcessor& processor) { return std::string(processor.ProcessorId()); }

// Keeps one failing hook from stopping the check of the processors after it. Only exceptions
// derived from std::exception are caught.
template <class F>
void RunGuarded(const ItemCDProcessor& processor, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception("ItemCDManager: " + std::string(hook) + " of " + Name(processor) + " failed: " + e.what());
    }
}

}  // namespace

std::string ItemCDManager::GetItemCDKey(std::string_view processorId) {
    return PlayerSetting::GetPlayerSettingKey(CD_KEY_PREFIX + std::string(processorId));
}

// Returns false so that the kind operations can log and fail in a single return statement.
bool ItemCDManager::NoManager(const char* action) {
    Log::Warning(std::string("ItemCDManager: there is no manager to ") + action);
    return false;
}

void ItemCDManager::LoadItemProcessors() {
    for (std::size_t i = 0; i < processorList.size(); ++i) {
        if (ItemCDProcessor* processor = processorList[i].Get())
            LoadItemCD(*processor);
        else
            Log::Error("ItemCDManager: processor " + std::to_string(i) + " of " + gameObject().Path() + " is missing");
    }
}

bool ItemCDManager::LoadItemCD(ItemCDProcessor& processor) {
    const std::string key = GetItemCDKey(processor.ProcessorId());
    const std::string text = Prefs::GetString(key);
    // No record yet, as before the first start: the processor keeps its configured values.
    if (text.empty()) return false;
    std::string error;
    if (!processor.ReadRecord(text, error)) {
        Log::Error("ItemCDManager: the stored record " + key + " is damaged (" + error + "); " + Name(processor) +
                   " keeps its configured values");
        return false;
    }
    // Written back only when the times were changed, so a sound record costs no write at load.
    if (SettleRestoredTimes(processor, Clock::UtcNowTicks())) StoreItemCD(processor);
    return true;
}

bool ItemCDManager::SettleRestoredTimes(ItemCDProcessor& processor, int64_t now) {
    if (!processor.Ticking) return false;
    // This test must precede the next one, which relies on the end not lying before the start when
    // it computes a length.
    if (processor.EndTicks < processor.StartTicks) {
        Log::Warning("ItemCDManager: the cooldown of " + Name(processor) +
                     " ends before it starts; it ends at the first check");
        // The smaller of end and now keeps the end from lying ahead. With start 500, end 300 and
        // now 200, both become 200; with now 1000, both become 300.
        processor.StartTicks = processor.EndTicks = std::min(processor.EndTicks, now);
        return true;
    }
    if (processor.StartTicks > now) {
        // With start 1000, end 1600 and now 400, the length is 600 and the cooldown runs from 400
        // to 1000.
        const int64_t length = SubtractTicks(processor.EndTicks, processor.StartTicks);
        Log::Warning("ItemCDManager: the cooldown of " + Name(processor) +
                     " starts in the future; it starts again now with the same length");
        processor.StartTicks = now;
        processor.EndTicks = AddTicks(now, length);
        return true;
    }
    return false;
}

bool ItemCDManager::StoreItemCD(const ItemCDProcessor& processor) {
    const std::string key = GetItemCDKey(processor.ProcessorId());
    if (!Prefs::SetString(key, processor.WriteRecord())) {
        Log::Error("ItemCDManager: the record " + key + " could not be stored");
        return false;
    }
    if (!Prefs::Flush()) {
        Log::Error("ItemCDManager: the store could not be flushed after writing " + key);
        return false;
    }
    return true;
}

// The result of storing is not passed on: after a refused write the cooldown still runs in memory.
// A length of 0 ends at the next check.
void ItemCDManager::StartCD(ItemCDProcessor& processor, Timespan cdTimespan) {
    processor.StartTicks = Clock::UtcNowTicks();
    processor.EndTicks = AddTicks(processor.StartTicks, cdTimespan.count());
    processor.Ticking = true;
    StoreItemCD(processor);
}

void ItemCDManager::ResetCDEnd(ItemCDProcessor& processor, Timespan cdTimespan) {
    // Counted from the start, not from now: a cooldown started at 1000 and reset to 200 ends at
    // 1200, which may already have passed. Ticking is left alone, so a stopped cooldown stays
    // stopped.
    processor.EndTicks = AddTicks(processor.StartTicks, cdTimespan.count());
    StoreItemCD(processor);
}

void ItemCDManager::CDRunning() {
    const int64_t now = Clock::UtcNowTicks();
    for (const auto& ref : processorList) {
        ItemCDProcessor* processor = ref.Get();
        if (!processor || !processor->Ticking) continue;
        // The end tick itself counts as reached.
        if (now < processor->EndTicks) {
            RunGuarded(*processor, "OnProcessTicking", [processor] { processor->OnProcessTicking(); });
            continue;
        }
        // Cleared before the hook runs, so the hook sees a finished cooldown and the record
        // written after it says the same.
        processor->Ticking = false;
        // What the end pays and the record that says it has ended are one
        // commit: a process killed at any moment has stored both or neither,
        // so a reward is paid exactly once. The record is stored even when a
        // listener of the end fails, so a reward already granted stays granted.
        StoreTransaction transaction(Prefs::Current());
        RunGuarded(*processor, "OnProcessFinished", [processor] { processor->OnProcessFinished(); });
        StoreItemCD(*processor);
        if (!transaction.Commit())
            Log::Error("ItemCDManager: the end of " + Name(*processor) +
                       " could not be stored; it ends again at the next start");
    }
}

void ItemCDManager::Awake() {
    if (instance && instance.Get() != this) {
        Log::Info("New Instance Of ItemCDManager Was Destroyed");
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    LoadItemProcessors();
}

void ItemCDManager::Update() {
    // A later manager runs nothing in the frame before its object goes.
    if (instance != this) return;
    timer += Time::deltaTime();
    if (timer < TimerInterval) return;
    // Reset instead of reduced: with an interval of 0.2, frames of 0.15 and 0.1 trigger a check
    // and the extra 0.05 is dropped.
    timer = 0;
    CDRunning();
}

void ItemCDManager::OnDestroy() {
    // A duplicate that Awake rejected must not unregister the manager in use.
    if (instance == this) instance.Reset();
}

}  // namespace prism
