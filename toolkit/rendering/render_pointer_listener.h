#pragma once

#include <functional>

#include "toolkit/rendering/hit_test_behavior.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/render_proxy_box.h"

namespace toolkit {

// Calls its handlers with the pointer events of sequences that started on it, without taking
// them from anything else.
class RenderPointerListener final : public RenderProxyBox {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  struct Handlers {
    Handler onPointerDown;
    Handler onPointerMove;
    Handler onPointerUp;
    Handler onPointerCancel;
  };

  RenderPointerListener(Handlers handlers, HitTestBehavior behavior)
      : _handlers(std::move(handlers)), _behavior(behavior) {}

  void setHandlers(Handlers handlers) { _handlers = std::move(handlers); }
  void setBehavior(HitTestBehavior behavior) { _behavior = behavior; }
  bool hitTest(HitTestResult& result, Offset position) override;
  void handleEvent(const PointerEvent& event) override;

 protected:
  bool hitTestSelf(Offset position) override;

 private:
  Handlers _handlers;
  HitTestBehavior _behavior;
};

}  // namespace toolkit
