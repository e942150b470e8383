#include "engine/headless/headless_reply.h"

#include <stdexcept>

namespace engine {

HeadlessReply::State::~State() {
  if (answered || !deliver) {
    return;
  }
  try {
    deliver({});
  } catch (...) {
    // Nothing can be reported from a destructor; the app's reply is then lost.
  }
}

void HeadlessReply::send(std::vector<std::uint8_t> reply) const {
  if (_state->answered) {
    throw std::logic_error("Message already answered");
  }
  _state->answered = true;
  if (_state->deliver) {
    _state->deliver(std::move(reply));
  }
}

}  // namespace engine
