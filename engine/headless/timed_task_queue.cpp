/*
 * Keeps items in a map keyed by (due time, id), so the earliest item comes first and, at equal
 * times, the one posted first, because ids only grow. A second map from id to due time lets cancel
 * rebuild that key; every change keeps both maps in step.
 */
#include "engine/headless/timed_task_queue.h"

#include <algorithm>

namespace engine {

void TimedTaskQueue::advanceClockTo(TimePoint time) {
  _now = std::max(_now, time);
}

std::uint64_t TimedTaskQueue::post(TimePoint due, Owner owner, Task task) {
  const std::uint64_t id = _nextId++;
  // A due time in the past becomes now: with now at 500 and due at 200, the task is keyed at 500,
  // after items already queued for 500.
  const TimePoint at = std::max(due, _now);
  _items.emplace(Key{at, id}, Item{owner, std::move(task)});
  _dueById.emplace(id, at);
  return id;
}

void TimedTaskQueue::cancel(std::uint64_t id) {
  auto found = _dueById.find(id);
  // An unknown id, or one that has run or was cancelled, is ignored.
  if (found == _dueById.end()) {
    return;
  }
  _items.erase(Key{found->second, id});
  _dueById.erase(found);
}

void TimedTaskQueue::dropAppTasks() {
  for (auto it = _items.begin(); it != _items.end();) {
    if (it->second.owner == Owner::app) {
      _dueById.erase(it->first.second);
      it = _items.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<TimePoint> TimedTaskQueue::nextDue() const {
  if (_items.empty()) {
    return std::nullopt;
  }
  return _items.begin()->first.first;
}

// Call only when nextDue has a value; begin() of an empty map cannot be read.
TimedTaskQueue::Task TimedTaskQueue::takeNext() {
  auto first = _items.begin();
  Task task = std::move(first->second.task);
  _dueById.erase(first->first.second);
  _items.erase(first);
  return task;
}

}  // namespace engine
