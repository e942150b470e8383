#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/async/duration.h"
#include "toolkit/async/timer.h"
#include "toolkit/foundation/report_sink.h"

namespace toolkit {

using Task = std::function<void()>;

// The application's single event loop: a task queue, a microtask queue and timers, all run on
// one thread. Microtasks run after every task, timer callback and frame phase. A failure that
// escapes a task is reported as uncaught (logged) and the loop goes on.
//
// The loop is the process-wide runtime of the toolkit: futures and timers reach it through
// `EventLoop::current()`, the debug log and guarded callbacks below this layer as the thread's
// `ReportSink`; the engine (or a test) installs it as both with `EventLoopScope`.
class EventLoop : public ReportSink {
 public:
  EventLoop();
  virtual ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  static EventLoop& current();
  static EventLoop* currentOrNull();

  void scheduleMicrotask(Task task);
  void postTask(Task task);
  [[nodiscard]] Timer startTimer(Duration delay, Task callback);
  // Falls due at start + n × period; a loop that was held up fires it once, not in a burst.
  [[nodiscard]] Timer startPeriodicTimer(Duration period, Task callback);
  // A one-shot callback that nobody can cancel (the completion of a delayed future, say).
  void runAfter(Duration delay, Task callback);

  virtual TimePoint monotonicNow() const = 0;
  virtual WallClockReading wallClockNow() const = 0;

  void drainMicrotasks();
  // Runs a callback, reporting anything it throws as uncaught.
  void runGuarded(const Task& task);
  void reportUncaughtError(std::exception_ptr error) override;
  void setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler);

  void log(std::string_view line) override;
  void setLogSink(std::function<void(std::string_view)> sink);

  // Runs every task and timer that is due at the current monotonic time, in due order.
  void runDueWork();
  bool hasPendingTasks() const { return !_tasks.empty(); }
  std::optional<TimePoint> nextTimerDue() const;

 protected:
  // Told whenever new work may need the loop to wake earlier than planned.
  virtual void onWorkScheduled() {}
  // Drops every queued task, microtask and timer, destroying what they hold.
  void discardPendingWork();

 private:
  friend class Timer;
  using TimerKey = std::pair<TimePoint, std::uint64_t>;

  void insertTimer(const std::shared_ptr<detail::TimerRecord>& record);
  bool runNextDueTimer(TimePoint now);

  std::deque<Task> _microtasks;
  std::deque<Task> _tasks;
  std::map<TimerKey, std::shared_ptr<detail::TimerRecord>> _timers;
  std::uint64_t _nextSequence = 0;
  std::function<void(std::exception_ptr)> _uncaughtErrorHandler;
  std::function<void(std::string_view)> _logSink;
  bool _closing = false;
};

// Installs a loop as the current one of this thread for the scope's lifetime, and as the
// thread's report sink: code without a loop at hand (`debugLog`, `runGuardedOnCurrent`) reaches
// the loop's log and its report of uncaught errors.
class EventLoopScope {
 public:
  explicit EventLoopScope(EventLoop& loop);
  ~EventLoopScope();
  EventLoopScope(const EventLoopScope&) = delete;
  EventLoopScope& operator=(const EventLoopScope&) = delete;

 private:
  EventLoop* _previous;
  ReportSinkScope _reports;
};

}  // namespace toolkit
