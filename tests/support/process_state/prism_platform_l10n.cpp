// The terms and the current language: loaded again from the content at the next use.
#include "platform/l10n/localization_manager.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] { LocalizationManager::Reset(); });
}  // namespace
}  // namespace prism::test
