#pragma once

#include "toolkit/widgets/framework/leaf_render_object_widget.h"

namespace toolkit {

// Stands in for a view whose build failed (see kBuildFailurePrefix for the log line).
class ErrorPlaceholder final : public LeafRenderObjectWidget {
 public:
  static WidgetRef make() { return std::make_shared<const ErrorPlaceholder>(); }
  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
};

}  // namespace toolkit
