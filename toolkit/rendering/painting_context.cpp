/*
 * Records the layer of one repaint boundary by running the boxes' paint methods against a canvas
 * on the shared drawing surface. The canvas is made on the first draw. Each run of direct drawing
 * is closed into one picture by endPicture, which is called whenever a child with its own layer
 * comes next and when painting ends, so pictures and child layers enter the layer in paint order.
 * Clips pushed through pushClipRect are kept as a stack, so that a canvas made later replays them
 * and child layers get their device-pixel intersection.
 */
#include "toolkit/rendering/painting_context.h"

#include "toolkit/foundation/report_sink.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/render_box.h"

namespace toolkit {

PaintingContext::PaintingContext(Layer& layer, const FrameFormat& format, Surface& drawing,
                                 PixelRect& damage)
    : _layer(layer), _format(format), _drawing(drawing), _damage(damage) {}

void PaintingContext::repaintLayer(RenderBox& boundary, Offset offset, const FrameFormat& format,
                                   Surface& drawing, PixelRect& damage) {
  if (!boundary._layer) {
    boundary._layer = std::make_shared<Layer>();
  }
  Layer& layer = *boundary._layer;
  // The old bounds are added before recording, so pixels the previous content covered are
  // repainted even when the new content no longer reaches them.
  damage = unite(damage, layer.bounds());
  layer.beginRecording(format, offset);
  // Cleared before painting, so that a mark raised while painting schedules the boundary again
  // instead of stopping at the early return in markNeedsPaint.
  boundary._needsPaint = false;
  PaintingContext context(layer, format, drawing, damage);
  try {
    boundary.paint(context, offset);
  } catch (...) {
    // The layer keeps what was drawn before the failure, measured so that the next recording
    // clears it; the other boundaries are still painted.
    context.endPicture();
    // The bounds are measured after endPicture, so the partial picture is inside the damage and
    // inside what the next recording's first union covers.
    damage = unite(damage, layer.bounds());
    clearPaintMarksBelow(boundary);
    reportUncaughtErrorOnCurrent(std::current_exception());
    return;
  }
  context.endPicture();
  damage = unite(damage, layer.bounds());
}

void PaintingContext::clearPaintMarksBelow(RenderBox& boundary) {
  // Boxes the failure kept from painting are clean again, so that their next mark repaints the
  // layer; boundaries below keep their marks, since their layers are their own.
  boundary.visitChildren([](RenderBox& child) {
    if (!child.isRepaintBoundary()) {
      child._needsPaint = false;
      clearPaintMarksBelow(child);
    }
  });
}

Canvas& PaintingContext::canvas() {
  if (!_canvas) {
    // The clips pushed before the first draw are replayed, so the new canvas starts clipped like
    // the current nesting.
    _canvas.emplace(_drawing, _format.devicePixelRatio);
    for (const Rect& clip : _clips) {
      _canvas->save();
      _canvas->clipRect(clip);
    }
  }
  return *_canvas;
}

void PaintingContext::endPicture() {
  if (_canvas) {
    const PixelRect touched = _canvas->touchedBounds();
    // The canvas is dropped before addPicture clears the surface; the next draw makes a fresh
    // canvas with the clips replayed.
    _canvas.reset();
    _layer.addPicture(_drawing, touched);
  }
}

void PaintingContext::paintChild(RenderBox& child, Offset offset) {
  if (!child.isRepaintBoundary()) {
    child._needsPaint = false;
    child.paint(*this, offset);
    return;
  }
  endPicture();
  // A boundary is re-recorded when it is marked, has never been painted, or its format or offset
  // changed; otherwise its cached layer is appended as it is.
  if (child._needsPaint || !child._layer || !child._layer->isValidFor(_format, offset)) {
    repaintLayer(child, offset, _format, _drawing, _damage);
  }
  _layer.appendChild(child._layer, deviceClip());
}

void PaintingContext::pushClipRect(const Rect& clip, const std::function<void()>& paintContents) {
  _clips.push_back(clip);
  if (_canvas) {
    _canvas->save();
    _canvas->clipRect(clip);
  }
  paintContents();
  if (_canvas) {
    _canvas->restore();
  }
  _clips.pop_back();
}

std::optional<PixelRect> PaintingContext::deviceClip() const {
  if (_clips.empty()) {
    return std::nullopt;
  }
  const double ratio = _format.devicePixelRatio;
  // Starts from the whole frame and intersects each clip scaled to device pixels; with ratio 2, a
  // clip of (10, 10, 50, 50) gives (20, 20, 100, 100).
  PixelRect clip{0, 0, _format.width, _format.height};
  for (const Rect& rect : _clips) {
    clip = clip.intersect(PixelRect::rounded(
        {rect.left * ratio, rect.top * ratio, rect.right * ratio, rect.bottom * ratio}));
  }
  return clip;
}

}  // namespace toolkit
