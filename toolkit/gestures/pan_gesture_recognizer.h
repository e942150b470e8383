#pragma once

#include <functional>
#include <optional>

#include "toolkit/gestures/drag_start_details.h"
#include "toolkit/gestures/gesture_recognizer.h"

namespace toolkit {

// A drag in any direction: it starts once the pressed pointer has moved further than the touch
// slop, and then wins over a tap. A drag recognizer alone in the arena still waits for that
// movement, so a press that does not move never starts a drag.
class PanGestureRecognizer final : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  std::function<void(const DragStartDetails&)> onStart;

  void addPointer(const PointerEvent& down) override;

 private:
  void handleEvent(const PointerEvent& event) override;
  void gestureAccepted(std::int64_t pointer) override;
  void gestureRejected(std::int64_t pointer) override;
  void start();
  void reset();

  std::optional<std::int64_t> _pointer;
  DragStartDetails _down;
  bool _won = false;
  bool _pastSlop = false;
  bool _started = false;
};

}  // namespace toolkit
