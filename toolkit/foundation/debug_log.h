#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

using DebugLogSink = std::function<void(std::string_view line)>;

// Makes `sink` this thread's debug console for the scope's lifetime; the scope it replaced comes
// back when it ends. The event loop installs its own log this way (see `EventLoopScope`).
class DebugLogSinkScope {
 public:
  explicit DebugLogSinkScope(DebugLogSink sink);
  ~DebugLogSinkScope();
  DebugLogSinkScope(const DebugLogSinkScope&) = delete;
  DebugLogSinkScope& operator=(const DebugLogSinkScope&) = delete;

 private:
  DebugLogSink _sink;
  const DebugLogSink* _previous;
};

// Writes one line to the debug console: the installed sink (the current loop's log: the engine's
// debug log in the application, a capture in tests), or standard error when none is installed.
void debugLog(std::string_view line);

}  // namespace toolkit
