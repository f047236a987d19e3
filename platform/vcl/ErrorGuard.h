#pragma once

#include <functional>

// Runs a handler so that no error escapes into the event loop: an error is shown in
// the application's standard error box and the caller goes on.
void RunGuarded(const std::function<void()>& handler);
