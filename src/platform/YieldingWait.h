#pragma once
#include <functional>

// A yielding wait: runs pending events (timers, device events) until done() holds or boundMs has
// passed. Returns done(). Every wait of the port drivers goes through here so that none can hang:
// the bound is what happens when the awaited event never comes.
bool YieldUntil(const std::function<bool()> &done, int boundMs);
