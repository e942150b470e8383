#pragma once

#include "toolkit/rendering/view_configuration.h"
#include "toolkit/widgets/framework/single_child_render_object_widget.h"

namespace toolkit {

// The top of a view's tree: its render object is the render view.
class RootWidget final : public SingleChildRenderObjectWidget {
 public:
  RootWidget(ViewConfiguration configuration, WidgetRef child)
      : SingleChildRenderObjectWidget(std::move(child), nullptr), _configuration(configuration) {}

  std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderBox& renderObject) const override;

 private:
  ViewConfiguration _configuration;
};

}  // namespace toolkit
