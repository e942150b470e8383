#pragma once

#include "toolkit/widgets/rendering/box_decoration.h"
#include "toolkit/widgets/rendering/render_proxy_box.h"

namespace toolkit {

// Paints a decoration under its child, the size of the child. It is hit over its whole area.
class RenderDecoratedBox final : public RenderProxyBox {
 public:
  explicit RenderDecoratedBox(BoxDecoration decoration) : _decoration(std::move(decoration)) {}

  const BoxDecoration& decoration() const { return _decoration; }
  void setDecoration(BoxDecoration decoration);
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  bool hitTestSelf(Offset position) override;

 private:
  BoxDecoration _decoration;
};

}  // namespace toolkit
