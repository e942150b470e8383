#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/async/event_loop.h"
#include "toolkit/foundation/notifier.h"

namespace toolkit {

// Observers of one kind of event. An observer may add or remove observers while it is notified;
// one removed meanwhile is not called later in that notification. A failing observer is reported
// as uncaught and the others still run.
template <typename... Args>
class ObserverList {
 public:
  using Observer = std::function<void(Args...)>;

  ListenerId add(Observer observer) {
    const ListenerId id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(observer)}));
    return id;
  }

  void remove(ListenerId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        _entries.erase(it);
        return;
      }
    }
  }

  void notify(EventLoop& loop, const Args&... args) {
    const auto snapshot = _entries;
    for (const auto& entry : snapshot) {
      if (!entry->removed) {
        loop.runGuarded([&] { entry->observer(args...); });
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Observer observer;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  ListenerId _nextId = 1;
};

}  // namespace toolkit
