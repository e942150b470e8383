#pragma once

namespace engine {

// Runs work at a C boundary, where no exception may pass: only the engine's own bookkeeping can
// throw there (memory exhausted), and then the call has no effect and gives `fallback`.
template <typename Work, typename Result>
Result guarded(Work&& work, Result fallback) noexcept {
  try {
    return work();
  } catch (...) {
    return fallback;
  }
}

template <typename Work>
void guarded(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

}  // namespace engine
