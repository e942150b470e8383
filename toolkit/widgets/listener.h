#pragma once

#include "toolkit/rendering/hit_test_behavior.h"
#include "toolkit/rendering/render_pointer_listener.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Sees the pointer events of sequences that start on it (downs, moves, ups, cancels) without
// taking them from the views inside or the gestures around.
class Listener final : public SingleChildRenderObjectWidget {
 public:
  using Handler = RenderPointerListener::Handler;
  struct Options {
    KeyRef key;
    Handler onPointerDown;
    Handler onPointerMove;
    Handler onPointerUp;
    Handler onPointerCancel;
    HitTestBehavior behavior = HitTestBehavior::deferToChild;
    WidgetRef child;
  };
  explicit Listener(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _handlers{std::move(options.onPointerDown), std::move(options.onPointerMove),
                  std::move(options.onPointerUp), std::move(options.onPointerCancel)},
        _behavior(options.behavior) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Listener>(std::move(options));
  }

  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  RenderPointerListener::Handlers _handlers;
  HitTestBehavior _behavior;
};

}  // namespace toolkit
