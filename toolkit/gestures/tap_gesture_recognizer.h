#pragma once

#include <functional>
#include <optional>

#include "toolkit/gestures/gesture_recognizer.h"

namespace toolkit {

// A tap: a press and release of one pointer that moves no further than the touch slop, and that
// no other recognizer (a drag) wins. Without an `onTap` it takes part in nothing.
class TapGestureRecognizer final : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  std::function<void()> onTap;

  void addPointer(const PointerEvent& down) override;

 private:
  void handleEvent(const PointerEvent& event) override;
  void gestureAccepted(std::int64_t pointer) override;
  void gestureRejected(std::int64_t pointer) override;
  void fail();
  void reset();
  void fireTap();

  std::optional<std::int64_t> _pointer;
  Offset _downPosition;
  bool _won = false;
  bool _released = false;
};

}  // namespace toolkit
