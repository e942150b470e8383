#pragma once

#include "toolkit/rendering/render_proxy_box.h"

namespace toolkit {

// Gives its child a paint layer of its own: what changes inside re-renders only this layer, and
// what changes outside composites it from its cache.
class RenderRepaintBoundary final : public RenderProxyBox {
 public:
  bool isRepaintBoundary() const override { return true; }
};

}  // namespace toolkit
