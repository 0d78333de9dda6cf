// One hook told whenever a file of the data folder changed: a saved game written or removed, a commit of
// the settings store. The browser copies the folder to its lasting storage then; elsewhere it is empty.
#pragma once

#include <functional>

namespace engine {

// Set once at start-up, before anything writes. The hook may run on any thread (the store's writer).
void SetDataWrittenHook(std::function<void()> hook);
// Runs the hook, if any.
void DataWritten();

}  // namespace engine
