#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/async/event_loop.h"
#include "toolkit/foundation/errors.h"

namespace toolkit {

struct Unit {};

template <typename T>
class Future;
template <typename T>
class Completer;

namespace detail {

template <typename T>
using StoredValue = std::conditional_t<std::is_void_v<T>, Unit, T>;

// Owns a coroutine suspended on a future until it is resumed. When the future can never complete
// (its last completer went away), destroying the owner destroys the frame, so nothing leaks.
class SuspendedCoroutine {
 public:
  explicit SuspendedCoroutine(std::coroutine_handle<> handle) : _handle(handle) {}
  SuspendedCoroutine(const SuspendedCoroutine&) = delete;
  SuspendedCoroutine& operator=(const SuspendedCoroutine&) = delete;
  ~SuspendedCoroutine() {
    if (_handle) {
      _handle.destroy();
    }
  }
  void resume() { std::exchange(_handle, {}).resume(); }

 private:
  std::coroutine_handle<> _handle;
};

template <typename T>
class FutureState : public std::enable_shared_from_this<FutureState<T>> {
 public:
  using Value = StoredValue<T>;
  using Listener = std::function<void(const FutureState&)>;

  bool isCompleted() const { return _completed; }
  bool hasError() const { return static_cast<bool>(_error); }
  const std::exception_ptr& error() const { return _error; }
  const Value& value() const { return *_value; }

  void complete(Value value) {
    if (_completed) {
      throw StateError("Future already completed");
    }
    _value.emplace(std::move(value));
    finish();
  }

  void fail(std::exception_ptr error) {
    if (_completed) {
      throw StateError("Future already completed");
    }
    _error = std::move(error);
    finish();
    if (!_listened && !_handled) {
      scheduleUncaughtCheck();
    }
  }

  // The listener runs from the microtask queue, never inside the call that completed the
  // future; listeners of one future run in the order they were added.
  void listen(Listener listener) {
    _listened = true;
    if (!_completed) {
      _listeners.push_back(std::move(listener));
      return;
    }
    auto self = this->shared_from_this();
    EventLoop::current().scheduleMicrotask(
        [self, listener = std::move(listener)] { listener(*self); });
  }

  void markHandled() { _handled = true; }

  // No completer is left: the listeners can never run. They are dropped from a microtask rather
  // than here, since dropping a listener may destroy a coroutine frame and with it whatever
  // called us.
  void abandon() {
    if (_completed || _listeners.empty()) {
      return;
    }
    auto dropped = std::make_shared<std::vector<Listener>>(std::move(_listeners));
    _listeners.clear();
    // Without a loop (teardown after it went away) they are dropped here, as nothing else can.
    if (auto* loop = EventLoop::currentOrNull()) {
      loop->scheduleMicrotask([dropped] {});
    }
  }

 private:
  void finish() {
    _completed = true;
    if (_listeners.empty()) {
      return;
    }
    EventLoop* loop = EventLoop::currentOrNull();
    if (loop == nullptr) {
      // Teardown after the loop went away: nothing can resume any more; waiters are released.
      auto dropped = std::move(_listeners);
      _listeners.clear();
      return;
    }
    auto self = this->shared_from_this();
    loop->scheduleMicrotask([self, listeners = std::move(_listeners)] {
      for (const auto& listener : listeners) {
        try {
          listener(*self);
        } catch (...) {
          EventLoop::current().reportUncaughtError(std::current_exception());
        }
      }
    });
    _listeners.clear();
  }

  void scheduleUncaughtCheck() {
    EventLoop* loop = EventLoop::currentOrNull();
    if (loop == nullptr) {
      return;
    }
    auto self = this->shared_from_this();
    loop->scheduleMicrotask([self] {
      if (!self->_listened && !self->_handled) {
        EventLoop::current().reportUncaughtError(self->_error);
      }
    });
  }

  std::optional<Value> _value;
  std::exception_ptr _error;
  std::vector<Listener> _listeners;
  bool _completed = false;
  bool _listened = false;
  bool _handled = false;
};

// The producing side of a state; when the last one goes away uncompleted, the state is abandoned.
template <typename T>
struct Producer {
  Producer() : state(std::make_shared<FutureState<T>>()) {}
  Producer(const Producer&) = delete;
  Producer& operator=(const Producer&) = delete;
  ~Producer() {
    if (!state->isCompleted()) {
      state->abandon();
    }
  }
  std::shared_ptr<FutureState<T>> state;
};

template <typename T>
struct FutureAwaiter {
  std::shared_ptr<FutureState<T>> state;

  // Even a completed future resumes its awaiter from the microtask queue.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto suspended = std::make_shared<SuspendedCoroutine>(handle);
    state->listen([suspended](const FutureState<T>&) { suspended->resume(); });
  }
  T await_resume() const {
    if (state->hasError()) {
      std::rethrow_exception(state->error());
    }
    if constexpr (!std::is_void_v<T>) {
      return state->value();
    }
  }
};

template <typename T>
struct FuturePromise;

}  // namespace detail

// What a listener of a future receives: the value or the failure.
template <typename T>
class Outcome {
 public:
  explicit Outcome(const detail::FutureState<T>& state) : _state(state) {}
  bool hasError() const { return _state.hasError(); }
  const std::exception_ptr& error() const { return _state.error(); }
  const detail::StoredValue<T>& value() const { return _state.value(); }

 private:
  const detail::FutureState<T>& _state;
};

// A one-shot asynchronous result, shared by every copy. `co_await` it inside a coroutine that
// returns a `Future`; failures keep their exception type across the await.
template <typename T>
class Future {
 public:
  using promise_type = detail::FuturePromise<T>;
  using Value = detail::StoredValue<T>;

  Future() = default;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : _state(std::move(state)) {}

  static Future completed(Value value = Value{}) {
    Completer<T> completer;
    if constexpr (std::is_void_v<T>) {
      completer.complete();
    } else {
      completer.complete(std::move(value));
    }
    return completer.future();
  }
  static Future failed(std::exception_ptr error) {
    Completer<T> completer;
    completer.completeError(std::move(error));
    return completer.future();
  }

  bool isValid() const { return static_cast<bool>(_state); }
  bool isCompleted() const { return _state && _state->isCompleted(); }
  bool isSameAs(const Future& other) const { return _state == other._state; }

  // A failure of this future that nobody awaits is then not reported as uncaught.
  const Future& markHandled() const {
    _state->markHandled();
    return *this;
  }

  // Runs `listener` from the microtask queue once the future is done.
  void listen(std::function<void(const Outcome<T>&)> listener) const {
    _state->listen([listener = std::move(listener)](const detail::FutureState<T>& state) {
      listener(Outcome<T>(state));
    });
  }

  detail::FutureAwaiter<T> operator co_await() const { return detail::FutureAwaiter<T>{_state}; }

 private:
  std::shared_ptr<detail::FutureState<T>> _state;
};

// The producer of a future. Copies share the future; when the last copy is destroyed without
// completing it, the future is abandoned: whatever waits on it is released, never resumed.
template <typename T>
class Completer {
 public:
  using Value = detail::StoredValue<T>;

  Completer() : _producer(std::make_shared<detail::Producer<T>>()) {}

  Future<T> future() const { return Future<T>(_producer->state); }
  bool isCompleted() const { return _producer->state->isCompleted(); }

  void complete() requires std::is_void_v<T> { _producer->state->complete(Unit{}); }
  void complete(Value value) requires(!std::is_void_v<T>) {
    _producer->state->complete(std::move(value));
  }
  void completeError(std::exception_ptr error) { _producer->state->fail(std::move(error)); }
  template <typename E>
  requires std::is_base_of_v<std::exception, E>
  void completeError(E error) { completeError(std::make_exception_ptr(std::move(error))); }

 private:
  std::shared_ptr<detail::Producer<T>> _producer;
};

namespace detail {

template <typename T>
struct FuturePromiseBase {
  Completer<T> completer;

  Future<T> get_return_object() { return completer.future(); }
  // Eager start: the body runs synchronously up to its first suspension.
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { completer.completeError(std::current_exception()); }
};

template <typename T>
struct FuturePromise : FuturePromiseBase<T> {
  void return_value(T value) { this->completer.complete(std::move(value)); }
};

template <>
struct FuturePromise<void> : FuturePromiseBase<void> {
  void return_void() { this->completer.complete(); }
};

}  // namespace detail

// A future that completes after `delay` on the current loop.
inline Future<void> delayed(Duration delay) {
  Completer<void> completer;
  EventLoop::current().runAfter(delay, [completer]() mutable { completer.complete(); });
  return completer.future();
}

}  // namespace toolkit
