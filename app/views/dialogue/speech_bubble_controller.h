#pragma once

#include <memory>

namespace app {

class SpeechBubbleState;

// The owner's handle on the bubble shown now, through which it passes taps on.
class SpeechBubbleController {
 public:
  SpeechBubbleController() = default;
  SpeechBubbleController(const SpeechBubbleController&) = delete;
  SpeechBubbleController& operator=(const SpeechBubbleController&) = delete;

  // What a tap on the attached bubble does; nothing when no bubble is attached.
  void tap();
  bool hasAttachedState() const { return !_attachedState.expired(); }

 private:
  // The bubble's state attaches and detaches itself.
  friend class SpeechBubbleState;

  void _attach(const std::shared_ptr<SpeechBubbleState>& state);
  // Forgets `state` if it is the one attached.
  void _detach(const SpeechBubbleState& state);

  std::weak_ptr<SpeechBubbleState> _attachedState;
};

}  // namespace app
