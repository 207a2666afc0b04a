/*
 * Carries calls from the game to the portal page and turns the page's JSON answers into events.
 * Awake registers the static handlers as receivers under the object's name, Start greets the page,
 * and OnDestroy unregisters them. Both result handlers go through Receive, which parses the text
 * and raises the matching static event, so listeners need no reference to the bridge object.
 */
#include "social/game_ketto_bridge.hpp"

#include <exception>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"
#include "app/game_edition.hpp"
#include "platform/services/java_script_bridge.hpp"

namespace prism {
namespace {

void ConsoleLog(const std::string& text) { JavaScriptBridge::CallPage("console.log", {text}); }

// Raises `event` with the parsed answer, or tells the page's console why not.
template <class Result, class EventType>
void Receive(EventType& event, const std::string& json, const char* nobodyListens) {
    // Checked before parsing: with no listener the answer is dropped, not kept for a later one.
    if (event.Count() == 0) {
        ConsoleLog(nobodyListens);
        return;
    }
    try {
        std::optional<Result> result;
        bool success = false;
        if (!json.empty()) {
            Result parsed;
            std::string error;
            if (!JsonRecord::Read(json, parsed, &error)) throw std::invalid_argument(error);
            // A parsed record with another code still reaches the listeners: code 5 raises the
            // event with false and the filled result, so they can read its message.
            success = parsed.code == GameKettoBridge::SUCCESS_CODE;
            result = std::move(parsed);
        }
        // Inside the try, so a standard exception thrown by a listener also ends up in the page's
        // console.
        event(success, result);
    } catch (const std::exception& e) {
        ConsoleLog(e.what());
    }
}

}  // namespace

void GameKettoBridge::ReportKettoScore(bool, int64_t best) {
    // Going through uint32_t keeps the low 32 bits: 4294967301 (2^32 + 5) is sent as 5, and
    // 2147483648 arrives as -2147483648.
    JavaScriptBridge::CallPage("reportScore", {static_cast<int32_t>(static_cast<uint32_t>(best))});
}

void GameKettoBridge::GetRank() { JavaScriptBridge::CallPage("getRank"); }

void GameKettoBridge::MoreGame() { JavaScriptBridge::CallPage("moreGame"); }

void GameKettoBridge::FromH5ReportScoreCallback(const std::string& json) {
    Receive<ReportScoreResult>(reportScoreCallback, json, "null report score callback");
}

void GameKettoBridge::FromH5GetRankCallback(const std::string& json) {
    Receive<GetRankResult>(getRankingCallback, json, "null get rank callback");
}

void GameKettoBridge::FromH5Message(const std::string& text) { Log::Info("From H5:" + text); }

void GameKettoBridge::Awake() {
    if (GameEdition::Current() != GameEdition::Edition::Portal) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
    const std::string& name = gameObject().name;
    receivers = {JavaScriptBridge::AddReceiver(name, "FromH5ReportScoreCallback", &FromH5ReportScoreCallback),
                 JavaScriptBridge::AddReceiver(name, "FromH5GetRankCallback", &FromH5GetRankCallback),
                 JavaScriptBridge::AddReceiver(name, "FromH5Message", &FromH5Message)};
}

void GameKettoBridge::Start() {
    // Awake may already have given the object up, and then the page must not be greeted.
    if (gameObject().IsDestroying()) return;
    JavaScriptBridge::CallPage(GREETING_FUNCTION, {std::string(GREETING_TEXT)});
}

void GameKettoBridge::OnDestroy() {
    // The list is empty when Awake returned early, so nothing is removed then.
    for (int id : receivers) JavaScriptBridge::RemoveReceiver(id);
    receivers.clear();
}

}  // namespace prism
