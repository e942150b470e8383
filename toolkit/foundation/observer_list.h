#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/foundation/report_sink.h"
#include "toolkit/foundation/subscription.h"

namespace toolkit {

// Observers of one kind of event, each held for as long as the `Subscription` that `add` gives.
// Observers may add or remove observers, or destroy the list, while it notifies; one removed
// meanwhile is not called later in that notification. A failing observer is reported as uncaught
// and the others still run.
template <typename... Args>
class ObserverList {
 public:
  using Observer = std::function<void(Args...)>;

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  ~ObserverList() { clear(); }

  Subscription add(Observer observer) {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer)});
    _entries->push_back(entry);
    // Weak both ways: the handle may outlive the list, and the list the handle's owner.
    return Subscription(
        [entries = std::weak_ptr<Entries>(_entries), weakEntry = std::weak_ptr<Entry>(entry)] {
          auto held = entries.lock();
          auto found = weakEntry.lock();
          if (held && found) {
            found->removed = true;
            std::erase(*held, found);
          }
        });
  }

  bool empty() const { return _entries->empty(); }

  // Drops every observer; their handles then cancel nothing.
  void clear() {
    for (const auto& entry : *_entries) {
      entry->removed = true;
    }
    _entries->clear();
  }

  // Touches nothing of the list after an observer ran but the entries it copied first, so an
  // observer may destroy the list's owner.
  void notify(const Args&... args) const {
    const auto snapshot = *_entries;
    for (const auto& entry : snapshot) {
      if (!entry->removed) {
        runGuardedOnCurrent([&] { entry->observer(args...); });
      }
    }
  }

 private:
  struct Entry {
    Observer observer;
    bool removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
};

}  // namespace toolkit
