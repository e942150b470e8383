/*
 * Keeps queued tasks in a map ordered by (due time, id), so the first entry is the earliest and
 * items sharing a due time follow post order, as ids only grow. A second map from id to due time
 * lets cancel rebuild the key without a scan. Every path that removes an item erases it from both
 * maps.
 */
#include "engine/common/task_queue.h"

#include <algorithm>

namespace engine {

TaskQueue::Id TaskQueue::post(TimePoint due, Owner owner, Task task) {
  const Id id = _nextId++;
  // Clamping to now means a due time of 100 posted at 500 is stored as 500, after anything already
  // queued for 500.
  const TimePoint at = std::max(due, _clock.now());
  // Measured before the insert. An equal due time does not count as earlier, since the new id
  // sorts after the old first item.
  const bool earlier = _items.empty() || at < _items.begin()->first.first;
  _items.emplace(Key{at, id}, Item{owner, std::move(task)});
  _dueById.emplace(id, at);
  if (earlier && _earlierDue) {
    _earlierDue();
  }
  return id;
}

void TaskQueue::cancel(Id id, Owner owner) {
  auto found = _dueById.find(id);
  if (found == _dueById.end()) {
    return;
  }
  auto item = _items.find(Key{found->second, id});
  if (item == _items.end() || item->second.owner != owner) {
    return;
  }
  _items.erase(item);
  _dueById.erase(found);
}

void TaskQueue::dropAppTasks() {
  for (auto it = _items.begin(); it != _items.end();) {
    if (it->second.owner == Owner::app) {
      _dueById.erase(it->first.second);
      it = _items.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<TimePoint> TaskQueue::nextDue() const {
  if (_items.empty()) {
    return std::nullopt;
  }
  return _items.begin()->first.first;
}

TaskQueue::Task TaskQueue::takeNext() {
  auto first = _items.begin();
  Task task = std::move(first->second.task);
  _dueById.erase(first->first.second);
  _items.erase(first);
  return task;
}

std::optional<TaskQueue::Task> TaskQueue::takeNextDue(TimePoint time, Id postedBefore) {
  // Items the batch posted itself are due no earlier than the batch began; skipping them leaves
  // only those due at exactly `time`, so the scan stays short.
  for (auto it = _items.begin(); it != _items.end() && it->first.first <= time; ++it) {
    if (it->first.second < postedBefore) {
      Task task = std::move(it->second.task);
      _dueById.erase(it->first.second);
      _items.erase(it);
      return task;
    }
  }
  return std::nullopt;
}

}  // namespace engine
