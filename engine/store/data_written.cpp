/*
 * Holds one process-wide callback in a function-local static; setting replaces it, and an empty
 * one makes DataWritten do nothing.
 */
#include "engine/store/data_written.h"

#include <utility>

namespace engine {
namespace {

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetDataWrittenHook(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void DataWritten() {
    if (const std::function<void()>& hook = Hook())
        hook();
}

}  // namespace engine
