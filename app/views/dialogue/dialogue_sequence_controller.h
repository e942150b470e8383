#pragma once

#include "app/views/dialogue/dialogue_line.h"
#include "toolkit/foundation/notifier.h"

namespace app {

// The sequence of lines being shown and which of them is current. Every change notifies the
// listeners once, synchronously; a call that changes nothing does not notify.
class DialogueSequenceController final : public toolkit::Notifier {
 public:
  // Shows `sequence` from its first line, in place of one already showing; an empty sequence
  // changes nothing.
  void play(DialogueSequence sequence);
  // The next line, or the end after the last.
  void advance();
  void end();

  // The line shown, or none while idle.
  DialogueLineRef currentLine() const;
  bool isActive() const { return _index >= 0; }

 private:
  // Empty exactly when `_index` is -1.
  DialogueSequence _lines;
  int _index = -1;
};

}  // namespace app
