// The run recorder's queued replay and last recorded run.
#include "player/run_recorder.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] { RunRecorder::ForgetProcessState(); });
}  // namespace
}  // namespace prism::test
