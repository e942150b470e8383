#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/dialogue/speech_bubble.h"
#include "toolkit/async/timer.h"
#include "toolkit/widgets/framework/state.h"

namespace app {

// Types the bubble's line out and times its completion. Typing: one more grapheme every
// `typingInterval`; at the tick after the last one the completion timer of `autoAdvanceDelay`
// starts; when it fires the line is done and `onComplete` is called. A tap while typing shows
// the whole line and starts the completion timer; a tap on a whole line completes it at once.
// A done line calls `onComplete` no more, whatever comes, until a new text starts typing.
class SpeechBubbleState final : public toolkit::State<SpeechBubble> {
 public:
  const std::vector<std::string>& graphemes() const { return _graphemes; }
  int shownCount() const { return _shownCount; }
  bool typewriterComplete() const {
    return static_cast<std::size_t>(_shownCount) >= _graphemes.size();
  }
  bool isDone() const { return _done; }

 protected:
  void initState() override;
  void didUpdateWidget(const SpeechBubble& oldWidget) override;
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;
  void dispose() override;

 private:
  // The owner's controller passes taps on.
  friend class SpeechBubbleController;

  void _handleTap();
  void _startTypewriter();
  void _typeNext();
  void _scheduleAutoAdvance();
  void _fastForward();
  void _finish();
  // The bytes of the shown graphemes.
  std::string _typedText() const;

  std::vector<std::string> _graphemes;
  int _shownCount = 0;
  toolkit::Timer _typewriterTimer;
  toolkit::Timer _autoAdvanceTimer;
  bool _done = false;
};

}  // namespace app
