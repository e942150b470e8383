#pragma once

#include "toolkit/async/event_loop.h"
#include "toolkit/async/future.h"

namespace toolkit {

// Starts `work` without awaiting it (an asynchronous function runs up to its first await when it
// is called): nothing waits for its end, and its failure goes to the loop's report of uncaught
// errors.
template <typename T>
void startUnawaited(const Future<T>& work) {
  if (!work.isValid()) {
    return;
  }
  work.listen([](const Outcome<T>& outcome) {
    if (outcome.hasError()) {
      EventLoop::current().reportUncaughtError(outcome.error());
    }
  });
}

}  // namespace toolkit
