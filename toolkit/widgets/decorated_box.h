/*
 * Describes a single-child widget holding one BoxDecoration: the constructor passes child and key
 * from Options to the base and moves the decoration in, for the render-object methods to hand on.
 */
#pragma once

#include "toolkit/rendering/box_decoration.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Paints a fill, a border and soft shadows, with rounded corners, under its child.
class DecoratedBox final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    BoxDecoration decoration;
    WidgetRef child;
  };
  explicit DecoratedBox(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _decoration(std::move(options.decoration)) {}
  // Wraps a new const instance in a shared pointer that converts to WidgetRef.
  static WidgetRef make(Options options) {
    return std::make_shared<const DecoratedBox>(std::move(options));
  }

  const BoxDecoration& decoration() const { return _decoration; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  BoxDecoration _decoration;
};

}  // namespace toolkit
