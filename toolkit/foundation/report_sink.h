#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace toolkit {

// Where code that has no loop at hand sends what it cannot handle itself: debug lines and
// uncaught errors. The event loop is its thread's sink while an `EventLoopScope` installs it, so
// this layer knows no loop; without a sink, lines go to standard error and errors are dropped.
class ReportSink {
 public:
  virtual void log(std::string_view line) = 0;
  virtual void reportUncaughtError(std::exception_ptr error) = 0;

  // This thread's sink, or null.
  static ReportSink* current();

 protected:
  ~ReportSink() = default;
};

// Makes `sink` this thread's report sink for the scope's lifetime; the one it replaced comes back
// when it ends.
class ReportSinkScope {
 public:
  explicit ReportSinkScope(ReportSink& sink);
  ~ReportSinkScope();
  ReportSinkScope(const ReportSinkScope&) = delete;
  ReportSinkScope& operator=(const ReportSinkScope&) = delete;

 private:
  ReportSink* _previous;
};

// Hands `error` to this thread's sink (the current loop's report of uncaught errors).
void reportUncaughtErrorOnCurrent(std::exception_ptr error);
// Runs `task`, reporting anything it throws as uncaught on this thread's sink.
void runGuardedOnCurrent(const std::function<void()>& task);

}  // namespace toolkit
