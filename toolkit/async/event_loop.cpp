/*
 * Runs one thread's event loop: a microtask queue, a task queue and timers kept in a map ordered
 * by due time and then by insertion order. runDueWork first empties the microtasks, then runs the
 * tasks queued before it started, emptying the microtasks after each one, then fires timers that
 * are due, one at a time. Exceptions from any work go to an uncaught-error handler or to the log,
 * so they never leave the loop. A Timer handle holds only a weak reference to its record, which
 * the map owns while the timer is pending. EventLoopScope installs a loop as the current one for
 * the thread.
 */
#include "toolkit/async/event_loop.h"

#include <cstdio>

#include "toolkit/foundation/errors.h"

namespace toolkit {

namespace {
// Set and restored only by EventLoopScope; current throws and currentOrNull returns null while it
// is unset.
thread_local EventLoop* currentLoop = nullptr;
}

EventLoop::EventLoop() = default;

EventLoop::~EventLoop() {
  discardPendingWork();
}

// The queues are swapped out so their work is destroyed outside the members, and the loop runs
// again until all three are empty.
void EventLoop::discardPendingWork() {
  // Destroying queued work may release objects whose destructors schedule more work; that work
  // is dropped on the spot instead of queued.
  _closing = true;
  while (!_microtasks.empty() || !_tasks.empty() || !_timers.empty()) {
    std::deque<Task> microtasks;
    microtasks.swap(_microtasks);
    std::deque<Task> tasks;
    tasks.swap(_tasks);
    auto timers = std::move(_timers);
    _timers.clear();
    for (auto& [key, record] : timers) {
      // Pending timers are marked cancelled, so their handles report that they are inactive.
      record->cancelled = true;
      record->callback = nullptr;
    }
  }
  _closing = false;
}

EventLoop& EventLoop::current() {
  if (currentLoop == nullptr) {
    throw StateError("No event loop is installed on this thread");
  }
  return *currentLoop;
}

EventLoop* EventLoop::currentOrNull() {
  return currentLoop;
}

void EventLoop::scheduleMicrotask(Task task) {
  if (_closing) {
    return;
  }
  _microtasks.push_back(std::move(task));
  onWorkScheduled();
}

void EventLoop::postTask(Task task) {
  if (_closing) {
    return;
  }
  _tasks.push_back(std::move(task));
  onWorkScheduled();
}

// A negative delay is raised to zero, so the timer is due at once.
Timer EventLoop::startTimer(Duration delay, Task callback) {
  auto record = std::make_shared<detail::TimerRecord>();
  record->loop = this;
  record->start = monotonicNow();
  record->due = record->start + std::max(delay, Duration{0});
  record->callback = std::move(callback);
  insertTimer(record);
  return Timer(record);
}

// Same as startTimer, but with no handle, so the only owner of the record is the timer map.
void EventLoop::runAfter(Duration delay, Task callback) {
  auto record = std::make_shared<detail::TimerRecord>();
  record->loop = this;
  record->start = monotonicNow();
  record->due = record->start + std::max(delay, Duration{0});
  record->callback = std::move(callback);
  insertTimer(record);
}

// The period is at least one microsecond, and the first firing is one full period after the start.
Timer EventLoop::startPeriodicTimer(Duration period, Task callback) {
  auto record = std::make_shared<detail::TimerRecord>();
  record->loop = this;
  record->start = monotonicNow();
  record->period = std::max(period, Duration{1});
  record->due = record->start + record->period;
  record->callback = std::move(callback);
  insertTimer(record);
  return Timer(record);
}

void EventLoop::insertTimer(const std::shared_ptr<detail::TimerRecord>& record) {
  if (_closing) {
    record->cancelled = true;
    record->callback = nullptr;
    return;
  }
  // The sequence number orders timers with the same due time in the order they were inserted.
  record->sequence = _nextSequence++;
  _timers.emplace(TimerKey{record->due, record->sequence}, record);
  onWorkScheduled();
}

// Cancelled timers stay in the map until they reach the front, so they are skipped here.
std::optional<TimePoint> EventLoop::nextTimerDue() const {
  for (const auto& [key, record] : _timers) {
    if (!record->cancelled) {
      return key.first;
    }
  }
  return std::nullopt;
}

// Microtasks queued while draining run in the same drain.
void EventLoop::drainMicrotasks() {
  while (!_microtasks.empty()) {
    Task task = std::move(_microtasks.front());
    _microtasks.pop_front();
    runGuarded(task);
  }
}

void EventLoop::runGuarded(const Task& task) {
  try {
    task();
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

void EventLoop::reportUncaughtError(std::exception_ptr error) {
  if (_uncaughtErrorHandler) {
    _uncaughtErrorHandler(error);
    return;
  }
  log("Unhandled exception: " + describeError(error));
}

void EventLoop::setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
  _uncaughtErrorHandler = std::move(handler);
}

void EventLoop::log(std::string_view line) {
  if (_logSink) {
    _logSink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void EventLoop::setLogSink(std::function<void(std::string_view)> sink) {
  _logSink = std::move(sink);
}

// Every timer in this pass is compared to the same now.
void EventLoop::runDueWork() {
  drainMicrotasks();
  // Tasks posted while these run wait for the next round, so a task that reposts itself cannot
  // starve the timers.
  std::size_t count = _tasks.size();
  for (std::size_t i = 0; i < count && !_tasks.empty(); ++i) {
    Task task = std::move(_tasks.front());
    _tasks.pop_front();
    runGuarded(task);
    drainMicrotasks();
  }
  const TimePoint now = monotonicNow();
  while (runNextDueTimer(now)) {
  }
}

// Fires at most one due timer per call and returns true if it fired one; cancelled records at the
// front are thrown away along the way.
bool EventLoop::runNextDueTimer(TimePoint now) {
  while (!_timers.empty()) {
    auto first = _timers.begin();
    if (first->first.first > now) {
      return false;
    }
    std::shared_ptr<detail::TimerRecord> record = std::move(first->second);
    _timers.erase(first);
    if (record->cancelled) {
      continue;
    }
    if (record->period.count() == 0) {
      record->fired = true;
      // The callback is moved out, so whatever it captured is released once it has run.
      Task callback = std::move(record->callback);
      record->callback = nullptr;
      runGuarded(callback);
    } else {
      // Copy: the callback may cancel its own timer, which drops the stored callback.
      Task callback = record->callback;
      runGuarded(callback);
      if (!record->cancelled) {
        // Skipped periods are not replayed: with start 0, period 10 and now 35, periods is 4 and
        // the next due time is 40, which is always later than now, so this pass cannot fire it
        // again.
        const auto periods = (now - record->start) / record->period + 1;
        record->due = record->start + periods * record->period;
        insertTimer(record);
      }
    }
    drainMicrotasks();
    return true;
  }
  return false;
}

// Cancelling twice, or after the timer has fired, does nothing, because the handle drops its
// record here.
void Timer::cancel() {
  if (auto record = _record.lock()) {
    record->cancelled = true;
    record->callback = nullptr;
  }
  _record.reset();
}

// A periodic timer stays active until it is cancelled, and a one-shot timer until it fires; once
// the map lets go of the record, the weak reference has expired and this returns false.
bool Timer::isActive() const {
  auto record = _record.lock();
  if (!record || record->cancelled) {
    return false;
  }
  return record->period.count() != 0 || !record->fired;
}

// Keeps the loop that was current before, so scopes can nest and the destructor puts that loop
// back.
EventLoopScope::EventLoopScope(EventLoop& loop) : _previous(currentLoop), _reports(loop) {
  currentLoop = &loop;
}

EventLoopScope::~EventLoopScope() {
  currentLoop = _previous;
}

}  // namespace toolkit
