#pragma once
// The state the engine and the game keep for the whole process — the log,
// the random source, the clock, the screen size, the store, the network
// client, the services' records, the localisation, and the game's
// once-per-process flags and caches — is put back as a fresh process has it
// before and after every test, by the main every test binary runs
// (test_main.cpp). No test resets it by hand, and test order does not matter.
//
// Each library that keeps such state has its resets in
// process_state/<library>.cpp; a test binary carries the resets of every
// library it links (prism_test in cmake/PrismTargets.cmake).
namespace prism::test {

using StateReset = void (*)();

// Adds a reset to those run around every test. Returns true, so a reset file
// can register itself from a static initialiser.
bool AddStateReset(StateReset reset);

// Runs every registered reset.
void ResetProcessState();

}  // namespace prism::test
