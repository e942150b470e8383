/*
 * Steps an index through a list of dialogue lines, with -1 meaning that no sequence is showing.
 */
#include "app/views/dialogue/dialogue_sequence_controller.h"

namespace app {

void DialogueSequenceController::play(DialogueSequence sequence) {
  if (sequence.empty()) {
    return;
  }
  _lines = std::move(sequence);
  _index = 0;
  notifyListeners();
}

void DialogueSequenceController::advance() {
  if (_index < 0) {
    return;
  }
  if (static_cast<std::size_t>(_index) + 1 < _lines.size()) {
    ++_index;
    notifyListeners();
    return;
  }
  // At the last line, advancing ends the sequence and notifies through `end`.
  end();
}

void DialogueSequenceController::end() {
  if (_index < 0) {
    return;
  }
  _lines.clear();
  _index = -1;
  notifyListeners();
}

DialogueLineRef DialogueSequenceController::currentLine() const {
  // The index is non-negative only while `_lines` holds that line, so this lookup stays in range.
  return _index < 0 ? nullptr : _lines[static_cast<std::size_t>(_index)];
}

}  // namespace app
