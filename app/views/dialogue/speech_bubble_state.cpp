/*
 * Types a line out grapheme by grapheme and reports its completion, using two timers on the
 * current event loop: a periodic typing timer and a one-shot completion timer. initState attaches
 * the state to the owner's controller and starts typing; didUpdateWidget moves that attachment
 * when the controller changes and restarts typing when the text changes; dispose detaches it and
 * cancels both timers. Timer and tap callbacks reach the state through toolkit::weakSelf, and the
 * timer paths check mounted() before touching it. Taps either fast-forward the typing or finish
 * the line, and _done keeps onComplete to one call per typed text.
 */
#include "app/views/dialogue/speech_bubble_state.h"

#include <functional>

#include "app/views/dialogue/bubble_text.h"
#include "app/views/dialogue/speech_bubble_controller.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
#include "toolkit/text/grapheme_segmenter.h"
#include "toolkit/widgets/constrained_box.h"
#include "toolkit/widgets/decorated_box.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/padding.h"
#include "toolkit/widgets/repaint_boundary.h"

namespace app {

void SpeechBubbleState::initState() {
  if (widget().controller) {
    widget().controller->_attach(toolkit::sharedSelf(*this));
  }
  _startTypewriter();
}

void SpeechBubbleState::didUpdateWidget(const SpeechBubble& oldWidget) {
  // The old controller is detached before the new one attaches; _detach forgets only this state,
  // so a controller that has since taken another bubble keeps it.
  if (widget().controller != oldWidget.controller) {
    if (oldWidget.controller) {
      oldWidget.controller->_detach(*this);
    }
    if (widget().controller) {
      widget().controller->_attach(toolkit::sharedSelf(*this));
    }
  }
  // A new text restarts typing from zero and clears _done, so onComplete can fire again for it.
  if (widget().text != oldWidget.text) {
    _startTypewriter();
  }
}

void SpeechBubbleState::dispose() {
  if (widget().controller) {
    widget().controller->_detach(*this);
  }
  _typewriterTimer.cancel();
  _autoAdvanceTimer.cancel();
}

void SpeechBubbleState::_startTypewriter() {
  // Both timers are cancelled first: a restart during the completion delay must not complete the
  // new line with the old line's timer.
  _typewriterTimer.cancel();
  _autoAdvanceTimer.cancel();
  _done = false;
  _graphemes = toolkit::splitGraphemes(widget().text);
  setState([this] { _shownCount = 0; });
  _typewriterTimer = toolkit::EventLoop::current().startPeriodicTimer(
      widget().typingInterval,
      toolkit::weakCallback(toolkit::weakSelf(*this), &SpeechBubbleState::_typeNext));
}

// With 3 graphemes, ticks 1 to 3 show them and tick 4 stops the typing timer and starts the
// completion delay; an empty text schedules completion on its first tick.
void SpeechBubbleState::_typeNext() {
  if (!mounted()) {
    _typewriterTimer.cancel();
    return;
  }
  if (!typewriterComplete()) {
    setState([this] { ++_shownCount; });
    return;
  }
  _typewriterTimer.cancel();
  _scheduleAutoAdvance();
}

void SpeechBubbleState::_scheduleAutoAdvance() {
  if (!mounted()) {
    return;
  }
  _autoAdvanceTimer.cancel();
  _autoAdvanceTimer = toolkit::EventLoop::current().startTimer(
      widget().autoAdvanceDelay,
      toolkit::weakCallback(toolkit::weakSelf(*this), [](SpeechBubbleState& self) {
        // Checked again at firing, so the callback completes only a line that is still mounted and
        // fully shown.
        if (self.mounted() && self.typewriterComplete()) {
          self._finish();
        }
      }));
}

void SpeechBubbleState::_handleTap() {
  // A line that is already done ignores taps, so a late tap cannot call onComplete a second time.
  if (_done) {
    return;
  }
  if (typewriterComplete()) {
    // Also the typing timer: a line completed before its last tick must not complete again.
    _typewriterTimer.cancel();
    _autoAdvanceTimer.cancel();
    _finish();
    return;
  }
  _fastForward();
}

// A tap during typing shows every grapheme and starts the completion delay; a second tap then
// reaches the completion branch of _handleTap.
void SpeechBubbleState::_fastForward() {
  _typewriterTimer.cancel();
  setState([this] { _shownCount = static_cast<int>(_graphemes.size()); });
  _scheduleAutoAdvance();
}

void SpeechBubbleState::_finish() {
  _done = true;
  // Copied: the owner may replace this bubble's description from inside its callback.
  const std::function<void()> onComplete = widget().onComplete;
  if (onComplete) {
    onComplete();
  }
}

std::string SpeechBubbleState::_typedText() const {
  std::string typed;
  // Stops at the smaller of _shownCount and the grapheme count.
  for (int i = 0; i < _shownCount && static_cast<std::size_t>(i) < _graphemes.size(); ++i) {
    typed += _graphemes[static_cast<std::size_t>(i)];
  }
  return typed;
}

toolkit::WidgetRef SpeechBubbleState::build(toolkit::BuildContext& context) {
  (void)context;
  const auto text = BubbleText::make(
      {.typed = _typedText(), .text = widget().text, .style = SpeechBubble::textStyle()});
  // The bubble has a layer of its own, and its text another inside it: typing re-renders the
  // text alone, over the box kept from the first frame.
  const auto box = toolkit::DecoratedBox::make(
      {.decoration = SpeechBubble::decoration(),
       .child =
           toolkit::Padding::make({.padding = SpeechBubble::kContentInsets,
                                   .child = toolkit::RepaintBoundary::make({.child = text})})});
  // The tap handler goes through a weak reference, so a tap arriving after this state is gone does
  // nothing.
  return toolkit::GestureDetector::make(
      {.onTap = toolkit::weakCallback(toolkit::weakSelf(*this), &SpeechBubbleState::_handleTap),
       .child = toolkit::RepaintBoundary::make(
           {.child = toolkit::ConstrainedBox::make(
                {.constraints = {.maxWidth = widget().maxWidth}, .child = box})})});
}

}  // namespace app
