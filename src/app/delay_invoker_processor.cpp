#include "app/delay_invoker_processor.hpp"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace prism {

void DelayInvokerProcessor::StartDelayInvoke(float newDelay, std::function<void()> newAction) {
    delay = newDelay;
    action = std::move(newAction);
    armed = true;
    SetEnabled(true);
}

void DelayInvokerProcessor::InvokeAction() {
    // Taken out first: the action may re-arm this processor or end the call.
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) {
        try {
            run();
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in DelayInvoke action: ") + e.what());
        } catch (...) {
            Log::Exception("exception in DelayInvoke action: unknown exception");
        }
    }
    SetEnabled(false);
    Destroy(gameObject());
}

void DelayInvokerProcessor::Awake() {
    // Not counting before it is armed; a processor armed before it woke (its
    // object was made while a scene was being built) keeps its call.
    if (!armed) SetEnabled(false);
}

void DelayInvokerProcessor::Update() {
    delay -= Time::deltaTime();
    if (delay <= 0) InvokeAction();
}

}  // namespace prism
