// The current store: a fresh memory store, in no data folder.
#include "platform/store/prefs.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] { Prefs::SetCurrent(nullptr); });
}  // namespace
}  // namespace prism::test
