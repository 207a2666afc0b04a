/*
 * Connects a component to its owner object and to the current engine. Names, tags and the
 * transform come from the owner, while timed calls and coroutines are handed to the engine's own
 * tables with this component as their key. SetEnabled and the default frame hooks change flags and
 * then have the engine refresh its dispatch for the component.
 */
#include "platform/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

Component::~Component() = default;

// These three need an owner; isActiveAndEnabled and Describe also cope with none.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    auto& engine = Engine::Current();
    engine.RefreshDispatch(*this);
    // The flag and the dispatch are already updated; just the hooks are skipped for a component
    // that is not awake, is inactive or is being destroyed.
    if (!awoken_ || !owner_->activeInHierarchy() || IsDestroying()) return;
    if (on && !onEnableCalled_) {
        // Set before the hook runs, so that an OnEnable which disables its own component still
        // gets the matching OnDisable.
        onEnableCalled_ = true;
        engine.Guard(this, "OnEnable", [&] { OnEnable(); });
    } else if (!on && onEnableCalled_) {
        onEnableCalled_ = false;
        engine.Guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

void Component::FixedUpdate() { LeaveHook(FIXED_UPDATE); }
void Component::Update() { LeaveHook(UPDATE); }
void Component::LateUpdate() { LeaveHook(LATE_UPDATE); }

// Reached when a class has not overridden the hook. The bits add up: a class that overrides Update
// alone ends with FIXED_UPDATE | LATE_UPDATE, 2 + 8 = 10.
void Component::LeaveHook(Dispatch hook) {
    unusedHooks_ |= hook;
    if (Engine::HasCurrent()) Engine::Current().RefreshDispatch(*this);
}

std::string Component::TypeName() const {
    // typeid on the object itself gives the derived class, not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "prism::Door" becomes "Door".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

std::string Component::Describe() const {
    return (owner_ ? owner_->Path() : std::string("?")) + " (" + TypeName() + ")";
}

void Component::Invoke(const std::string& method, float delay, std::function<void()> action) {
    // The zero rate goes with `false`, for a call that doesn't repeat.
    Engine::Current().timedCalls().Add(*this, method, delay, 0, false, std::move(action));
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> action) {
    Engine::Current().timedCalls().Add(*this, method, delay, rate, true, std::move(action));
}

void Component::CancelInvoke(const std::string& method) { Engine::Current().timedCalls().Cancel(*this, method); }
void Component::CancelInvoke() { Engine::Current().timedCalls().CancelAll(*this); }

bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().timedCalls().IsInvoking(*this, method);
}

// Returns the id that StopCoroutine takes.
int Component::StartCoroutine(Routine routine) {
    auto& engine = Engine::Current();
    return engine.routines().Start(engine, *this, std::move(routine));
}

void Component::StopCoroutine(int id) { Engine::Current().routines().Stop(id); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(*this); }

}  // namespace prism
