#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/pixel_rect.h"
#include "toolkit/painting/surface.h"
#include "toolkit/rendering/frame_format.h"

namespace toolkit {

// The cached rendering of one repaint boundary: a sequence of pictures and child layers,
// composited in that order. Pictures are frame-sized surfaces drawn in view coordinates, each
// with the bounds of what was drawn on it, so compositing and clearing touch only those pixels.
// A layer is valid for the frame format and the offset it was recorded at.
class Layer {
 public:
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Drops the previous recording; its pictures are cleared and kept for reuse.
  void beginRecording(const FrameFormat& format, Offset origin);
  // A transparent frame-sized picture to draw on next.
  Surface& beginPicture();
  // Ends the current picture and measures what was drawn on it, all of which lies in `touched`.
  void endPicture(const PixelRect& touched);
  // A child layer, composited inside `clip` (device pixels) when one is given.
  void appendChild(std::shared_ptr<Layer> child, std::optional<PixelRect> clip);

  bool isValidFor(const FrameFormat& format, Offset origin) const;
  std::optional<Offset> origin() const { return _origin; }
  // What this layer and its children cover, in device pixels.
  PixelRect bounds() const;
  // Replaces `area` of `frame` with this layer and its children composited on transparency.
  void renderInto(Surface& frame, const PixelRect& area) const;
  int recordings() const { return _recordings; }

 private:
  struct Picture {
    std::unique_ptr<Surface> surface;
    PixelRect bounds;
  };
  struct Piece {
    std::optional<std::size_t> picture;
    std::shared_ptr<Layer> child;
    std::optional<PixelRect> clip;
  };

  void composite(Surface& target, const PixelRect& area) const;

  FrameFormat _format;
  std::optional<Offset> _origin;
  std::vector<Picture> _pictures;
  std::vector<std::unique_ptr<Surface>> _spare;
  std::vector<Piece> _pieces;
  int _recordings = 0;
};

}  // namespace toolkit
