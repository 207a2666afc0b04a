/*
 * Acts on the call through a Ref that may outlast it; both operations go through IsPending first,
 * which makes repeated use harmless.
 */
#include "app/delay_invoker.hpp"

#include "platform/core/game_object.hpp"

namespace prism {

bool DelayInvoker::IsPending() const {
    DelayInvokerProcessor* p = processor.Get();
    // The processor can still be reached after its destruction was requested, so a call that is
    // being destroyed already counts as ended.
    return p && !p->IsDestroying() && !p->gameObject().IsDestroying();
}

void DelayInvoker::StopInvoke() {
    if (!IsPending()) return;
    processor->SetEnabled(false);
    Destroy(processor->gameObject());
}

void DelayInvoker::InvokeNow() {
    if (IsPending()) processor->InvokeAction();
}

}  // namespace prism
