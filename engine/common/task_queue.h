#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/common/monotonic_clock.h"

namespace engine {

// The work an engine has queued on its one loop: tasks of the app and the engine's own deliveries
// (events, messages, replies). Items run in due order; items due at the same moment run in the
// order they were posted. Each item belongs to the app or to the engine, so that the app's items
// can be dropped when the app lets go, and the app can cancel only its own.
class TaskQueue {
 public:
  enum class Owner { app, engine };
  using Task = std::function<void()>;
  using Id = std::uint64_t;

  explicit TaskQueue(const MonotonicClock& clock) : _clock(clock) {}
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  // A due time in the past counts as now. Ids start at 1 and are never reused.
  Id post(TimePoint due, Owner owner, Task task);
  Id postNow(Owner owner, Task task) { return post(_clock.now(), owner, std::move(task)); }
  // Removes the item `id` if it is still queued and belongs to `owner`.
  void cancel(Id id, Owner owner);
  void dropAppTasks();

  bool empty() const { return _items.empty(); }
  std::optional<TimePoint> nextDue() const;
  // The id the next post gets: items posted from here on have ids at or above it.
  Id nextId() const { return _nextId; }
  // Removes the earliest item and hands back its task; the queue must not be empty.
  Task takeNext();
  // Removes the earliest item when it is due at or before `time` and was posted before
  // `postedBefore` (an earlier `nextId()`), so a batch of work never runs what it posts itself.
  std::optional<Task> takeNextDue(TimePoint time, Id postedBefore);

  // Called whenever a post makes the earliest due time earlier (or fills an empty queue): the
  // engine's cue to plan its next wake-up.
  void setEarlierDueObserver(std::function<void()> observer) { _earlierDue = std::move(observer); }

 private:
  using Key = std::pair<TimePoint, Id>;
  struct Item {
    Owner owner;
    Task task;
  };

  const MonotonicClock& _clock;
  Id _nextId = 1;
  std::map<Key, Item> _items;
  std::unordered_map<Id, TimePoint> _dueById;
  std::function<void()> _earlierDue;
};

}  // namespace engine
