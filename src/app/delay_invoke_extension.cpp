/*
 * Gives each call a fresh object with its own processor, arms it and returns a handle to it, so
 * two pending calls never share a countdown.
 */
#include "app/delay_invoke_extension.hpp"

#include <utility>

#include "platform/core/game_object.hpp"

namespace prism {

DelayInvoker DelayInvokeExtension::DelayInvoke(const Object& owner, float delay, std::function<void()> action) {
    auto& processor = GameObject::Create(OBJECT_NAME).AddComponent<DelayInvokerProcessor>();
    processor.StartDelayInvoke(delay, std::move(action));
    return DelayInvoker(processor);
}

}  // namespace prism
