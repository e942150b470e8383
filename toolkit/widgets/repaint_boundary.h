#pragma once

#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// Gives its child a paint layer of its own, so that frames re-render only the layers whose
// content changed and composite the rest from their cache.
class RepaintBoundary final : public SingleChildRenderObjectWidget {
 public:
  struct Options {
    KeyRef key;
    WidgetRef child;
  };
  explicit RepaintBoundary(Options options)
      : SingleChildRenderObjectWidget(std::move(options.child), std::move(options.key)) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const RepaintBoundary>(std::move(options));
  }

  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
};

}  // namespace toolkit
