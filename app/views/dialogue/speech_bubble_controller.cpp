#include "app/views/dialogue/speech_bubble_controller.h"

#include "app/views/dialogue/speech_bubble_state.h"

namespace app {

void SpeechBubbleController::tap() {
  // Held for the call: completing the line may lead the owner to drop the bubble.
  if (const std::shared_ptr<SpeechBubbleState> state = _attachedState.lock()) {
    state->_handleTap();
  }
}

void SpeechBubbleController::_attach(const std::shared_ptr<SpeechBubbleState>& state) {
  _attachedState = state;
}

void SpeechBubbleController::_detach(const SpeechBubbleState& state) {
  if (_attachedState.lock().get() == &state) {
    _attachedState.reset();
  }
}

}  // namespace app
