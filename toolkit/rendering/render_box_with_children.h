#pragma once

#include <vector>

#include "toolkit/rendering/render_box.h"

namespace toolkit {

// A render box with an ordered list of children, painted first to last.
class RenderBoxWithChildren : public RenderBox {
 public:
  const std::vector<RenderBox*>& children() const { return _children; }
  // Replaces the list: children no longer in it are dropped, new ones adopted.
  void setChildren(const std::vector<RenderBox*>& children);
  void removeChild(RenderBox& child);
  void visitChildren(const std::function<void(RenderBox&)>& visitor) const override;

 private:
  std::vector<RenderBox*> _children;
};

}  // namespace toolkit
