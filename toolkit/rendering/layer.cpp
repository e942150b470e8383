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
  if (top == area.bottom) {
    return {};
  }
  int bottom = area.bottom;
  while (rowIsEmpty(surface.row(bottom - 1), area.left, area.right)) {
    --bottom;
  }
  int left = area.right;
  int right = area.left;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = surface.row(y);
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

void blendArea(Surface& target, const Surface& source, const PixelRect& area) {
  const PixelRect clipped = area.intersect({0, 0, target.width(), target.height()})
                                .intersect({0, 0, source.width(), source.height()});
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    const std::uint32_t* from = source.row(y);
    std::uint32_t* to = target.row(y);
    for (int x = clipped.left; x < clipped.right; ++x) {
      if (from[x] != 0) {
        to[x] = pixel_blend::sourceOver(to[x], from[x]);
      }
    }
  }
}

}  // namespace

void Layer::beginRecording(const FrameFormat& format, Offset origin) {
  const bool sameSize = format.width == _format.width && format.height == _format.height;
  for (Picture& picture : _pictures) {
    if (sameSize) {
      clearArea(*picture.surface, picture.bounds);
      _spare.push_back(std::move(picture.surface));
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

Surface& Layer::beginPicture() {
  std::unique_ptr<Surface> surface;
  if (!_spare.empty()) {
    surface = std::move(_spare.back());
    _spare.pop_back();
  } else {
    surface = std::make_unique<Surface>(_format.width, _format.height);
  }
  _pieces.push_back({_pictures.size(), nullptr, std::nullopt});
  _pictures.push_back({std::move(surface), {}});
  return *_pictures.back().surface;
}

void Layer::endPicture(const PixelRect& touched) {
  if (!_pictures.empty()) {
    _pictures.back().bounds = drawnBounds(*_pictures.back().surface, touched);
  }
}

void Layer::appendChild(std::shared_ptr<Layer> child, std::optional<PixelRect> clip) {
  _pieces.push_back({std::nullopt, std::move(child), clip});
}

bool Layer::isValidFor(const FrameFormat& format, Offset origin) const {
  return _origin && *_origin == origin && _format == format;
}

PixelRect Layer::bounds() const {
  PixelRect result;
  for (const Piece& piece : _pieces) {
    if (piece.picture) {
      result = unite(result, _pictures[*piece.picture].bounds);
    } else if (piece.child) {
      const PixelRect child = piece.child->bounds();
      result = unite(result, piece.clip ? child.intersect(*piece.clip) : child);
    }
  }
  return result;
}

void Layer::renderInto(Surface& frame, const PixelRect& area) const {
  clearArea(frame, area);
  composite(frame, area);
}

void Layer::composite(Surface& target, const PixelRect& area) const {
  for (const Piece& piece : _pieces) {
    if (piece.picture) {
      const Picture& picture = _pictures[*piece.picture];
      blendArea(target, *picture.surface, picture.bounds.intersect(area));
    } else if (piece.child) {
      piece.child->composite(target, piece.clip ? area.intersect(*piece.clip) : area);
    }
  }
}

}  // namespace toolkit
