#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/pixel_rect.h"
#include "toolkit/painting/surface.h"
#include "toolkit/rendering/frame_format.h"

namespace toolkit {

// The cached rendering of one repaint boundary: a sequence of pictures and child layers,
// composited in that order. A picture is drawn in view coordinates on a frame-sized surface that
// the layers of a view share, one picture at a time, and kept as the rectangle of pixels that
// was drawn on it; compositing touches only those pixels. A layer is valid for the frame format
// and the offset it was recorded at.
class Layer {
 public:
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Drops the previous recording; the memory of its pictures is kept for reuse.
  void beginRecording(const FrameFormat& format, Offset origin);
  // Keeps what was drawn on `drawing`, a frame-sized surface that is transparent outside
  // `touched`, as the next picture, and leaves `drawing` transparent again.
  void addPicture(Surface& drawing, const PixelRect& touched);
  // A child layer, composited inside `clip` (device pixels) when one is given.
  void appendChild(std::shared_ptr<Layer> child, std::optional<PixelRect> clip);

  bool isValidFor(const FrameFormat& format, Offset origin) const;
  std::optional<Offset> origin() const { return _origin; }
  // What this layer and its children cover, in device pixels.
  PixelRect bounds() const;
  // Replaces `area` of `frame` with this layer and its children composited on transparency.
  void renderInto(Surface& frame, const PixelRect& area) const;
  int recordings() const { return _recordings; }
  // The bytes this layer's pictures hold, kept memory for reuse included (not its children's).
  std::size_t pictureBytes() const;

 private:
  // The pixels of `bounds`, row after row.
  struct Picture {
    PixelRect bounds;
    std::vector<std::uint32_t> pixels;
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
  std::vector<std::vector<std::uint32_t>> _spare;
  std::vector<Piece> _pieces;
  int _recordings = 0;
};

}  // namespace toolkit
