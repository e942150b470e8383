#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "toolkit/gestures/gesture_arena_member.h"
#include "toolkit/rendering/pointer_event.h"

namespace toolkit {

class GestureArenaManager;
class PointerRouter;

// Follows the pointers it is given (`addPointer` with their down event) through the pointer
// router and competes for them in the gesture arena. Recognizers are shared: the router and the
// arena reach them weakly, and a callback that replaces the view owning one finds it still alive.
// After `dispose` a recognizer follows nothing and touches neither router nor arena again.
class GestureRecognizer : public GestureArenaMember,
                          public std::enable_shared_from_this<GestureRecognizer> {
 public:
  GestureRecognizer(PointerRouter& router, GestureArenaManager& arena);
  ~GestureRecognizer() override;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  virtual void addPointer(const PointerEvent& down) = 0;
  virtual void dispose();
  bool disposed() const { return _disposed; }

  void acceptGesture(std::int64_t pointer) final;
  void rejectGesture(std::int64_t pointer) final;

 protected:
  virtual void handleEvent(const PointerEvent& event) = 0;
  // The arena's decision about a pointer.
  virtual void gestureAccepted(std::int64_t pointer) = 0;
  virtual void gestureRejected(std::int64_t pointer) = 0;
  void startTrackingPointer(std::int64_t pointer);
  // Stops routing the pointer's events here; its arena entry stays until decided.
  void stopTrackingPointer(std::int64_t pointer);
  // Accepts or rejects every pointer still undecided.
  void resolve(GestureDisposition disposition);

 private:
  PointerRouter& _router;
  GestureArenaManager& _arena;
  std::set<std::int64_t> _trackedPointers;
  std::set<std::int64_t> _arenaPointers;
  bool _disposed = false;
};

}  // namespace toolkit
