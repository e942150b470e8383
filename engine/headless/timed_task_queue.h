#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine {

using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;

// The headless engine's virtual clock and the work queued on it. Items run in due order; items due
// at the same moment run in the order they were posted. Each item belongs to the app (its tasks,
// and results it is waiting for) or to the engine (events, and deliveries to tests and fakes), so
// that the app's items can be dropped when the app lets go of the engine.
class TimedTaskQueue {
 public:
  enum class Owner { app, engine };
  using Task = std::function<void()>;

  TimePoint now() const { return _now; }
  // The clock only moves forward.
  void advanceClockTo(TimePoint time);

  std::uint64_t post(TimePoint due, Owner owner, Task task);
  std::uint64_t postNow(Owner owner, Task task) { return post(_now, owner, std::move(task)); }
  void cancel(std::uint64_t id);
  void dropAppTasks();

  std::optional<TimePoint> nextDue() const;
  // Removes the earliest item and hands back its task.
  Task takeNext();

 private:
  using Key = std::pair<TimePoint, std::uint64_t>;
  struct Item {
    Owner owner;
    Task task;
  };

  TimePoint _now{0};
  std::uint64_t _nextId = 1;
  std::map<Key, Item> _items;
  std::unordered_map<std::uint64_t, TimePoint> _dueById;
};

}  // namespace engine
