#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/async/future.h"
#include "toolkit/foundation/errors.h"
#include "toolkit/scheduler/virtual_time_loop.h"

namespace toolkit::testing {

// Where a future stands once the test loop has run what is due.
template <typename T>
struct Settled {
  bool completed = false;
  std::exception_ptr error;
  std::optional<detail::StoredValue<T>> value;

  bool failed() const { return static_cast<bool>(error); }
  std::string message() const { return errorMessage(error); }
  std::string description() const { return describeError(error); }
  template <typename E>
  bool failedWith() const {
    try {
      if (error) {
        std::rethrow_exception(error);
      }
    } catch (const E&) {
      return true;
    } catch (...) {
    }
    return false;
  }
};

// Listens to `future`, then runs the loop's due work (and, optionally, advances virtual time).
template <typename T>
std::shared_ptr<Settled<T>> watch(const Future<T>& future) {
  auto settled = std::make_shared<Settled<T>>();
  future.listen([settled](const Outcome<T>& outcome) {
    settled->completed = true;
    if (outcome.hasError()) {
      settled->error = outcome.error();
    } else {
      settled->value = outcome.value();
    }
  });
  return settled;
}

template <typename T>
Settled<T> settle(VirtualTimeLoop& loop, const Future<T>& future,
                  Duration advanceBy = Duration{0}) {
  auto settled = watch(future);
  loop.runUntilIdle();
  if (advanceBy.count() > 0) {
    loop.advance(advanceBy);
  }
  return *settled;
}

}  // namespace toolkit::testing
