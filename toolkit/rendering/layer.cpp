/*
 * Records a layer as an ordered list of pieces, each either a copied picture of drawn pixels or a
 * child layer with an optional clip, and composites them in that order. beginRecording resets the
 * pieces; addPicture and appendChild add new ones. Picture buffers from the last recording are
 * reused as spares while the frame size stays the same.
 */
#include "toolkit/rendering/layer.h"

#include <algorithm>

#include "toolkit/painting/pixel_blend.h"

namespace toolkit {

namespace {

bool rowIsEmpty(const std::uint32_t* row, int from, int to) {
  for (int x = from; x < to; ++x) {
    if (row[x] != 0) {
      return false;
    }
  }
  return true;
}

// The bounds of the pixels inside `within` that are not fully transparent.
PixelRect drawnBounds(const Surface& surface, const PixelRect& within) {
  const PixelRect area = within.intersect({0, 0, surface.width(), surface.height()});
  if (area.isEmpty()) {
    return {};
  }
  int top = area.top;
  while (top < area.bottom && rowIsEmpty(surface.row(top), area.left, area.right)) {
    ++top;
  }
  // Every row is empty, so nothing was drawn.
  if (top == area.bottom) {
    return {};
  }
  int bottom = area.bottom;
  // Needs no bounds check, because the row at top is known not to be empty.
  while (rowIsEmpty(surface.row(bottom - 1), area.left, area.right)) {
    --bottom;
  }
  int left = area.right;
  int right = area.left;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = surface.row(y);
    // Each row is scanned only up to the current left, so the search narrows as columns are found.
    // right is found the same way from the other side.
    for (int x = area.left; x < left; ++x) {
      if (row[x] != 0) {
        left = x;
        break;
      }
    }
    for (int x = area.right - 1; x >= right; --x) {
      if (row[x] != 0) {
        right = x + 1;
        break;
      }
    }
  }
  return {left, top, right, bottom};
}

void clearArea(Surface& surface, const PixelRect& area) {
  const PixelRect clipped = area.intersect({0, 0, surface.width(), surface.height()});
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    std::fill(surface.row(y) + clipped.left, surface.row(y) + clipped.right, 0u);
  }
}

}  // namespace

void Layer::beginRecording(const FrameFormat& format, Offset origin) {
  // Only pictures of the same frame size give back their buffers as spares; a size change drops
  // all spares.
  const bool sameSize = format.width == _format.width && format.height == _format.height;
  for (Picture& picture : _pictures) {
    if (sameSize) {
      _spare.push_back(std::move(picture.pixels));
    }
  }
  if (!sameSize) {
    _spare.clear();
  }
  _pictures.clear();
  _pieces.clear();
  _format = format;
  _origin = origin;
  ++_recordings;
}

void Layer::addPicture(Surface& drawing, const PixelRect& touched) {
  // Only the non-transparent part of the touched area is kept, and an empty drawing adds nothing.
  const PixelRect bounds = drawnBounds(drawing, touched);
  if (bounds.isEmpty()) {
    return;
  }
  std::vector<std::uint32_t> pixels;
  if (!_spare.empty()) {
    pixels = std::move(_spare.back());
    _spare.pop_back();
  }
  // A reused spare keeps its capacity, so resizing usually needs no new allocation.
  pixels.resize(static_cast<std::size_t>(bounds.width()) * bounds.height());
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    std::uint32_t* row = drawing.row(y);
    std::copy(row + bounds.left, row + bounds.right,
              pixels.begin() + static_cast<std::ptrdiff_t>(y - bounds.top) * bounds.width());
  }
  // Clearing what was copied lets the same drawing surface take the next picture without carrying
  // these pixels into it.
  clearArea(drawing, bounds);
  _pieces.push_back({_pictures.size(), nullptr, std::nullopt});
  _pictures.push_back({bounds, std::move(pixels)});
}

void Layer::appendChild(std::shared_ptr<Layer> child, std::optional<PixelRect> clip) {
  _pieces.push_back({std::nullopt, std::move(child), clip});
}

bool Layer::isValidFor(const FrameFormat& format, Offset origin) const {
  // Returns false before the first recording, since the origin is unset until then.
  return _origin && *_origin == origin && _format == format;
}

PixelRect Layer::bounds() const {
  PixelRect result;
  for (const Piece& piece : _pieces) {
    if (piece.picture) {
      result = unite(result, _pictures[*piece.picture].bounds);
    } else if (piece.child) {
      const PixelRect child = piece.child->bounds();
      // A clipped child adds only the part of its bounds inside the clip.
      result = unite(result, piece.clip ? child.intersect(*piece.clip) : child);
    }
  }
  return result;
}

void Layer::renderInto(Surface& frame, const PixelRect& area) const {
  // The area is made transparent first, so the result holds only this layer's pieces.
  clearArea(frame, area);
  composite(frame, area);
}

std::size_t Layer::pictureBytes() const {
  std::size_t bytes = 0;
  for (const Picture& picture : _pictures) {
    // Counts capacity rather than size, so memory held by reused or shrunk buffers is included.
    bytes += picture.pixels.capacity() * sizeof(std::uint32_t);
  }
  for (const std::vector<std::uint32_t>& pixels : _spare) {
    bytes += pixels.capacity() * sizeof(std::uint32_t);
  }
  return bytes;
}

void Layer::composite(Surface& target, const PixelRect& area) const {
  for (const Piece& piece : _pieces) {
    if (piece.picture) {
      const Picture& picture = _pictures[*piece.picture];
      // Limited to the requested area and the target, so the row and column offsets below stay
      // inside both buffers.
      const PixelRect clipped =
          picture.bounds.intersect(area).intersect({0, 0, target.width(), target.height()});
      for (int y = clipped.top; y < clipped.bottom; ++y) {
        const std::uint32_t* from =
            picture.pixels.data() +
            static_cast<std::size_t>(y - picture.bounds.top) * picture.bounds.width();
        std::uint32_t* to = target.row(y);
        for (int x = clipped.left; x < clipped.right; ++x) {
          const std::uint32_t pixel = from[x - picture.bounds.left];
          if (pixel != 0) {
            to[x] = pixel_blend::sourceOver(to[x], pixel);
          }
        }
      }
    } else if (piece.child) {
      // A child's clip narrows the area passed down, so nested clips combine.
      piece.child->composite(target, piece.clip ? area.intersect(*piece.clip) : area);
    }
  }
}

}  // namespace toolkit
