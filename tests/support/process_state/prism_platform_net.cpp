// The current network client: a fresh offline one.
#include "platform/net/net.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] { Net::SetCurrent(nullptr); });
}  // namespace
}  // namespace prism::test
