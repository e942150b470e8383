/*
 * Declares a single-child description that holds edge insets; make wraps it in the shared, const
 * reference the tree uses.
 */
#pragma once

#include "toolkit/rendering/edge_insets.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Insets its child.
class Padding final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    EdgeInsets padding;
    WidgetRef child;
  };
  explicit Padding(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)),
        _padding(options.padding) {}
  // Returns the description as a WidgetRef so it can be placed directly as a child.
  static WidgetRef make(Options options) {
    return std::make_shared<const Padding>(std::move(options));
  }

  const EdgeInsets& padding() const { return _padding; }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  // Copied from the options; the render object receives this value when it is created and on every
  // update.
  EdgeInsets _padding;
};

}  // namespace toolkit
