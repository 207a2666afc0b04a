/*
 * Keeps runs as text under keys made from a prefix and the scene name. Keep encodes the run,
 * compares it with the stored best, then writes inside one transaction. Last and Best share Read,
 * so an empty or undecodable text gives nullopt from both.
 */
#include "app/replay_store.hpp"

#include "app/replay_codec.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"

namespace prism {

bool ReplayStore::Keep(const Replay& replay) {
    std::string text;
    try {
        text = ReplayCodec::EncodeText(replay);
    } catch (const ReplayFormatError& e) {
        Log::Error(std::string("ReplayStore: the run is not kept: ") + e.what());
        return false;
    }
    const std::optional<Replay> best = Best(replay.scene);
    StoreTransaction transaction(Prefs::Current());
    bool ok = Prefs::SetString(LAST_KEY_PREFIX + replay.scene, text);
    // No best, or one that Read ignored, counts as beaten, and a tie such as 50 against 50 takes
    // the newer run. SetString stands left of && so that it runs even when the first write failed.
    if (!best || replay.score >= best->score) ok = Prefs::SetString(BEST_KEY_PREFIX + replay.scene, text) && ok;
    if (!ok) {
        Log::Error("ReplayStore: the store refused the run of \"" + replay.scene + "\"");
        return false;
    }
    return transaction.Commit();
}

std::optional<Replay> ReplayStore::Last(const std::string& scene) { return Read(LAST_KEY_PREFIX + scene); }

std::optional<Replay> ReplayStore::Best(const std::string& scene) { return Read(BEST_KEY_PREFIX + scene); }

std::optional<Replay> ReplayStore::Read(const std::string& key) {
    const std::string text = Prefs::GetString(key);
    if (text.empty()) return std::nullopt;
    try {
        return ReplayCodec::DecodeText(text);
    } catch (const ReplayFormatError& e) {
        Log::Warning("ReplayStore: \"" + key + "\" is ignored: " + e.what());
        return std::nullopt;
    }
}

}  // namespace prism
