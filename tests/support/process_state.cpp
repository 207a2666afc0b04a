#include "process_state.hpp"

#include <vector>

namespace prism::test {
namespace {
std::vector<StateReset>& Resets() {
    // Made at first use: the reset files register from static initialisers.
    static std::vector<StateReset> resets;
    return resets;
}
}  // namespace

bool AddStateReset(StateReset reset) {
    Resets().push_back(reset);
    return true;
}

void ResetProcessState() {
    for (StateReset reset : Resets()) reset();
}

}  // namespace prism::test
