#pragma once

#include <vector>

#include "toolkit/painting/box_shadow_cache.h"
#include "toolkit/rendering/box_decoration.h"
#include "toolkit/rendering/render_proxy_box.h"

namespace toolkit {

// Paints a decoration under its child, the size of the child. It is hit over its whole area.
// Each shadow's blur is kept between paints, so a box that keeps its size and place blurs its
// shadows once.
class RenderDecoratedBox final : public RenderProxyBox {
 public:
  explicit RenderDecoratedBox(BoxDecoration decoration) : _decoration(std::move(decoration)) {}

  const BoxDecoration& decoration() const { return _decoration; }
  void setDecoration(BoxDecoration decoration);
  void paint(PaintingContext& context, Offset offset) override;
  // The kept blur of each shadow, in the order of the decoration's shadows.
  const std::vector<BoxShadowCache>& shadowCaches() const { return _shadowCaches; }

 protected:
  bool hitTestSelf(Offset position) override;

 private:
  BoxDecoration _decoration;
  std::vector<BoxShadowCache> _shadowCaches;
};

}  // namespace toolkit
