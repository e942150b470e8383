#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// How an engine-side handler (a test, a fake plug-in) answers a message from the app. Copies share
// one answer: the message is answered once, and when the last copy goes away unanswered the app
// gets the empty reply, so no sender waits for ever.
class HeadlessReply {
 public:
  // Throws std::logic_error when the message was answered already.
  void send(std::vector<std::uint8_t> reply) const;
  bool isAnswered() const { return _state->answered; }

 private:
  friend class HeadlessMessenger;
  using Deliver = std::function<void(std::vector<std::uint8_t>)>;
  struct State {
    explicit State(Deliver deliver) : deliver(std::move(deliver)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();
    Deliver deliver;
    bool answered = false;
  };

  explicit HeadlessReply(Deliver deliver) : _state(std::make_shared<State>(std::move(deliver))) {}

  std::shared_ptr<State> _state;
};

}  // namespace engine
