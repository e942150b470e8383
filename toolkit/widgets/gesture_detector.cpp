/*
 * Creates, keeps or drops a tap and a pan recognizer so they match the callbacks the current
 * description sets, and passes each pointer-down under it to them through a Listener. Recognizers
 * are synced when the state starts and after every description change. One whose callback is gone
 * is disposed and released; one that stays is reused with a fresh callback. The callbacks hold the
 * state weakly and read the description's callback when the gesture happens. Disposing the state
 * disposes whichever recognizers exist.
 */
#include "toolkit/widgets/gesture_detector.h"

#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
#include "toolkit/gestures/pan_gesture_recognizer.h"
#include "toolkit/gestures/tap_gesture_recognizer.h"
#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/listener.h"

namespace toolkit {

// An explicit behaviour is used as given; otherwise the default depends only on whether a child is
// set.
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
  // Both recognizers take the owner's pointer router and gesture arena, so every detector under
  // the same owner competes in one arena.
  BuildOwner& owner = context().owner();
  if (widget().onTap()) {
    if (!_tap) {
      _tap = std::make_shared<TapGestureRecognizer>(owner.pointerRouter(), owner.gestureArena());
    }
    // Reads the current description's callback when the tap happens.
    _tap->onTap = weakCallback(weakSelf(*this), [](GestureDetectorState& self) {
      // By the time of the tap the state may be unmounted or the new description may have no
      // callback; both are checked before the call.
      if (self.mounted() && self.widget().onTap()) {
        self.widget().onTap()();
      }
    });
  } else if (_tap) {
    // Dropped once the description no longer asks for taps; a later sync that sets a callback
    // creates a new recognizer.
    _tap->dispose();
    _tap.reset();
  }
  if (widget().onPanStart()) {
    if (!_pan) {
      _pan = std::make_shared<PanGestureRecognizer>(owner.pointerRouter(), owner.gestureArena());
    }
    // The callback is reassigned on every sync, including for a recognizer that already existed.
    _pan->onStart = weakCallback(weakSelf(*this),
                                 [](GestureDetectorState& self, const DragStartDetails& details) {
                                   if (self.mounted() && self.widget().onPanStart()) {
                                     self.widget().onPanStart()(details);
                                   }
                                 });
  } else if (_pan) {
    _pan->dispose();
    _pan.reset();
  }
}

WidgetRef GestureDetectorState::build(BuildContext& context) {
  (void)context;
  // Only down events are forwarded to the recognizers; the listener's hit-test behaviour and child
  // come from the description.
  return Listener::make({
      .onPointerDown = weakCallback(weakSelf(*this),
                                    [](GestureDetectorState& self, const PointerEvent& event) {
                                      if (!self.mounted()) {
                                        return;
                                      }
                                      // Copies: adding a pointer may run callbacks that change
                                      // the recognizers.
                                      const auto tap = self._tap;
                                      const auto pan = self._pan;
                                      if (tap) {
                                        tap->addPointer(event);
                                      }
                                      if (pan) {
                                        pan->addPointer(event);
                                      }
                                    }),
      .behavior = widget().behavior(),
      .child = widget().child(),
  });
}

// Each recognizer that exists is disposed; the pointers are not reset here.
void GestureDetectorState::dispose() {
  if (_tap) {
    _tap->dispose();
  }
  if (_pan) {
    _pan->dispose();
  }
}

}  // namespace toolkit
