#pragma once

#include "toolkit/rendering/render_proxy_box.h"

namespace toolkit {

// Narrows its constraints by `additionalConstraints` (inside what the parent allows) for its
// child; without a child it takes the smallest size those constraints allow.
class RenderConstrainedBox final : public RenderProxyBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints additionalConstraints)
      : _additionalConstraints(additionalConstraints) {}

  const BoxConstraints& additionalConstraints() const { return _additionalConstraints; }
  void setAdditionalConstraints(const BoxConstraints& constraints);

 protected:
  void performLayout() override;

 private:
  BoxConstraints _additionalConstraints;
};

}  // namespace toolkit
