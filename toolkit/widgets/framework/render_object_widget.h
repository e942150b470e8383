#pragma once

#include <memory>

#include "toolkit/widgets/framework/build_context.h"
#include "toolkit/widgets/framework/widget.h"

namespace toolkit {

class RenderBox;

// A description that configures a render object: made once for its place, updated in place with
// every new description.
class RenderObjectWidget : public Widget {
 public:
  using Widget::Widget;
  virtual std::shared_ptr<RenderBox> createRenderObject(BuildContext& context) const = 0;
  virtual void updateRenderObject(BuildContext& context, RenderBox& renderObject) const;
};

}  // namespace toolkit
