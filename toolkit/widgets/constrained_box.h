/*
 * Describes a single-child widget that carries one BoxConstraints value: the constructor passes
 * the child and key from Options to the base and copies the constraints, which the render-object
 * methods hand on.
 */
#pragma once

#include "toolkit/rendering/box_constraints.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Imposes further constraints on its child (a maximum width, say), within its parent's.
class ConstrainedBox final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    BoxConstraints constraints;
    WidgetRef child;
  };
  explicit ConstrainedBox(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _constraints(options.constraints) {}
  // Wraps a new const instance in a shared pointer that converts to WidgetRef.
  static WidgetRef make(Options options) {
    return std::make_shared<const ConstrainedBox>(std::move(options));
  }

  const BoxConstraints& constraints() const { return _constraints; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  BoxConstraints _constraints;
};

}  // namespace toolkit
