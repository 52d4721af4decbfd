#pragma once
// Every process-wide store (the save store, the persistent managers over it, the preference
// file's memory) registers how to forget itself, so that tests put the whole process back to a
// fresh start with one call. Nothing in the game calls the resets.
namespace Trevik {

/// Adds a reset. Returns true, so that a store can register from a namespace-scope initialiser.
bool RegisterProcessReset(void (*reset)());

/// Back to a fresh process: every registered reset runs (the preference store's first), so the
/// next touch of any store loads it again. The data folder setting is left as it is.
void ResetProcessForTests();

}  // namespace Trevik
