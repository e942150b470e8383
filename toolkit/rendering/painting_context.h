#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/pixel_rect.h"
#include "toolkit/rendering/frame_format.h"

namespace toolkit {

class Layer;
class RenderBox;

// What render boxes paint with while a layer is recorded: a canvas in logical view coordinates
// (made when something is drawn first), their children, and clips that reach into child layers.
// A box draws with `canvas()` only inside its own `paint` and leaves it as it found it; clips
// around children go through `pushClipRect`, since a child with a layer of its own is composited
// apart from the canvas.
class PaintingContext {
 public:
  // Records the layer of a repaint boundary painted at `offset` anew; the device area whose
  // pixels may have changed is added to `damage`. Pictures are drawn on `drawing`, a transparent
  // surface of the format's size, which is transparent again afterwards. A failed paint is
  // reported as uncaught and leaves the layer with what was drawn before it.
  static void repaintLayer(RenderBox& boundary, Offset offset, const FrameFormat& format,
                           Surface& drawing, PixelRect& damage);

  PaintingContext(const PaintingContext&) = delete;
  PaintingContext& operator=(const PaintingContext&) = delete;

  Canvas& canvas();
  double devicePixelRatio() const { return _format.devicePixelRatio; }
  // Paints a child with its top-left corner at `offset`: into this layer, or, for a repaint
  // boundary, into its own layer (re-recorded only when its content changed or it moved).
  void paintChild(RenderBox& child, Offset offset);
  void pushClipRect(const Rect& clip, const std::function<void()>& paintContents);

 private:
  PaintingContext(Layer& layer, const FrameFormat& format, Surface& drawing, PixelRect& damage);
  static void clearPaintMarksBelow(RenderBox& boundary);
  void endPicture();
  std::optional<PixelRect> deviceClip() const;

  Layer& _layer;
  FrameFormat _format;
  Surface& _drawing;
  PixelRect& _damage;
  std::optional<Canvas> _canvas;
  std::vector<Rect> _clips;
};

}  // namespace toolkit
