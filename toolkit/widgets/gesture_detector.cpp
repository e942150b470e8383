#include "toolkit/widgets/gesture_detector.h"

#include "toolkit/gestures/pan_gesture_recognizer.h"
#include "toolkit/gestures/tap_gesture_recognizer.h"
#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/listener.h"

namespace toolkit {

HitTestBehavior GestureDetector::behavior() const {
  if (_behavior) {
    return *_behavior;
  }
  return _child ? HitTestBehavior::deferToChild : HitTestBehavior::translucent;
}

std::shared_ptr<StateBase> GestureDetector::createState() const {
  return std::make_shared<GestureDetectorState>();
}

GestureDetectorState::~GestureDetectorState() = default;

void GestureDetectorState::initState() {
  syncRecognizers();
}

void GestureDetectorState::didUpdateWidget(const GestureDetector& oldWidget) {
  (void)oldWidget;
  syncRecognizers();
}

void GestureDetectorState::syncRecognizers() {
  BuildOwner& owner = context().owner();
  if (widget().onTap()) {
    if (!_tap) {
      _tap = std::make_shared<TapGestureRecognizer>(owner.pointerRouter(), owner.gestureArena());
    }
    // Reads the current description's callback when the tap happens.
    std::weak_ptr<StateBase> weak = weak_from_this();
    _tap->onTap = [weak] {
      auto self = std::static_pointer_cast<GestureDetectorState>(weak.lock());
      if (self && self->mounted() && self->widget().onTap()) {
        self->widget().onTap()();
      }
    };
  } else if (_tap) {
    _tap->dispose();
    _tap.reset();
  }
  if (widget().onPanStart()) {
    if (!_pan) {
      _pan = std::make_shared<PanGestureRecognizer>(owner.pointerRouter(), owner.gestureArena());
    }
    std::weak_ptr<StateBase> weak = weak_from_this();
    _pan->onStart = [weak](const DragStartDetails& details) {
      auto self = std::static_pointer_cast<GestureDetectorState>(weak.lock());
      if (self && self->mounted() && self->widget().onPanStart()) {
        self->widget().onPanStart()(details);
      }
    };
  } else if (_pan) {
    _pan->dispose();
    _pan.reset();
  }
}

WidgetRef GestureDetectorState::build(BuildContext& context) {
  (void)context;
  std::weak_ptr<StateBase> weak = weak_from_this();
  return Listener::make({
      .onPointerDown =
          [weak](const PointerEvent& event) {
            auto self = std::static_pointer_cast<GestureDetectorState>(weak.lock());
            if (!self || !self->mounted()) {
              return;
            }
            // Copies: adding a pointer may run callbacks that change the recognizers.
            const auto tap = self->_tap;
            const auto pan = self->_pan;
            if (tap) {
              tap->addPointer(event);
            }
            if (pan) {
              pan->addPointer(event);
            }
          },
      .behavior = widget().behavior(),
      .child = widget().child(),
  });
}

void GestureDetectorState::dispose() {
  if (_tap) {
    _tap->dispose();
  }
  if (_pan) {
    _pan->dispose();
  }
}

}  // namespace toolkit
