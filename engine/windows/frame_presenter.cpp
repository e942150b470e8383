/*
 * present keeps a tightly packed copy of each new frame, and show sends it out in one of two ways.
 * Opaque output blits a frame-sized DIB into the view, and WM_PAINT reuses that DIB. Layered
 * output fills a DIB the size of the whole top-level window, with the frame at the view's client
 * offset and the alpha floor applied. _stale forces an identical frame to be shown again, and
 * _layeredRoot records which window was given WS_EX_LAYERED.
 */
#include "engine/windows/frame_presenter.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Alpha 1 with zero colour, the faintest pixel that is still valid premultiplied black.
constexpr std::uint32_t leastAlphaPixel = 0x01000000;

HWND rootOf(HWND view) {
  HWND root = GetAncestor(view, GA_ROOT);
  return root != nullptr && root != view ? root : nullptr;
}

// The pixels of [0, count) whose position, in a space of `space` units over `extent` pixels,
// lies in [start, start + length). Comparisons with NaN fail, so NaN gives no pixel.
std::vector<bool> insideAlong(int count, double extent, double space, double start, double length) {
  std::vector<bool> inside(static_cast<std::size_t>(count), false);
  if (!(extent > 0) || !(space > 0)) {
    return inside;
  }
  // With 4 pixels over an extent of 200 and a space of 100, scale is 2 and pixel i sits at unit i
  // / 2 (0, 0.5, 1, 1.5). A start of 0.5 with length 1 then marks pixels 1 and 2.
  const double scale = extent / space;
  for (int i = 0; i < count; ++i) {
    const double unit = i / scale;
    inside[static_cast<std::size_t>(i)] = start <= unit && unit < start + length;
  }
  return inside;
}

}  // namespace

FramePresenter::~FramePresenter() {
  dropLayering();
}

void FramePresenter::present(const void* pixels, int width, int height, int strideBytes) {
  const auto* source = static_cast<const std::uint8_t*>(pixels);
  // Source rows lie strideBytes apart, while _frame stores them at width pixels. With width 100
  // and stride 512, 400 bytes are taken per row and 112 are skipped.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  bool same = _hasFrame && width == _frameWidth && height == _frameHeight;
  for (int y = 0; same && y < height; ++y) {
    same = std::memcmp(_frame.data() + static_cast<std::size_t>(y) * width,
                       source + static_cast<std::size_t>(y) * strideBytes, rowBytes) == 0;
  }
  // A stale presenter shows even an unchanged frame, without copying it again.
  if (same && !_stale) {
    return;
  }
  if (!same) {
    _frame.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      std::memcpy(_frame.data() + static_cast<std::size_t>(y) * width,
                  source + static_cast<std::size_t>(y) * strideBytes, rowBytes);
    }
    _frameWidth = width;
    _frameHeight = height;
  }
  _hasFrame = true;
  show();
}

void FramePresenter::redraw() {
  if (_hasFrame) {
    show();
  }
}

void FramePresenter::setTransparent(bool transparent) {
  if (transparent == _transparent) {
    return;
  }
  _transparent = transparent;
  _stale = true;
  // Leaving transparency removes the layered style and invalidates the view, so its own WM_PAINT
  // draws the frame again.
  if (!transparent) {
    dropLayering();
    InvalidateRect(_view, nullptr, FALSE);
  } else if (HWND root = rootOf(_view)) {
    // Layered at once: until the first frame the window shows nothing rather than an opaque
    // background.
    makeLayered(root);
  }
  redraw();
}

void FramePresenter::makeLayered(HWND root) {
  if (root == _layeredRoot) {
    return;
  }
  // This presenter layers at most one window; a new root takes over only after the old one has had
  // the style removed.
  dropLayering();
  const LONG_PTR style = GetWindowLongPtrW(root, GWL_EXSTYLE);
  if ((style & WS_EX_LAYERED) == 0) {
    SetWindowLongPtrW(root, GWL_EXSTYLE, style | WS_EX_LAYERED);
  }
  _layeredRoot = root;
}

void FramePresenter::setAlphaFloor(const PimletAlphaFloorRegion* region) {
  if (region == nullptr) {
    _alphaFloor.reset();
  } else {
    // Only the fields the caller's struct covers; the rest count as zero.
    PimletAlphaFloorRegion copy{};
    // A caller's struct smaller than ours fills only its own leading part, and a larger one is cut
    // to our size. A zero space size marks no pixel.
    std::memcpy(&copy, region, std::min<std::size_t>(region->struct_size, sizeof(copy)));
    _alphaFloor =
        Region{copy.left, copy.top, copy.width, copy.height, copy.space_width, copy.space_height};
  }
  _stale = true;
  if (_transparent) {
    redraw();
  }
}

void FramePresenter::show() {
  if (!_transparent) {
    showOpaque();
    return;
  }
  if (HWND root = rootOf(_view)) {
    showLayered(root);
  }
}

void FramePresenter::showOpaque() {
  // When the DIB cannot be made, _stale stays set, so the next present tries again.
  if (_frameWidth == 0 || _frameHeight == 0 || !_dib.ensureSize(_frameWidth, _frameHeight)) {
    return;
  }
  copyFrameInto(_dib.pixels(), _frameWidth, 0, 0, _frameWidth, _frameHeight);
  if (HDC target = GetDC(_view)) {
    BitBlt(target, 0, 0, _frameWidth, _frameHeight, _dib.deviceContext(), 0, 0, SRCCOPY);
    ReleaseDC(_view, target);
  }
  _stale = false;
}

void FramePresenter::showLayered(HWND root) {
  if (IsIconic(root)) {
    return;  // placed afresh once restored
  }
  makeLayered(root);
  RECT bounds;
  if (!GetWindowRect(root, &bounds)) {
    return;
  }
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0 || !_dib.ensureSize(width, height)) {
    return;
  }
  // The frame goes where the view's client area lies in the window (its frame, if it has one,
  // stays transparent).
  POINT origin{0, 0};
  ClientToScreen(_view, &origin);
  // With the window at (100, 100) and the view's client origin at (108, 131), the frame starts at
  // (8, 31) in the DIB, which covers the whole window rectangle.
  const int offsetX = origin.x - bounds.left;
  const int offsetY = origin.y - bounds.top;
  std::fill_n(_dib.pixels(), static_cast<std::size_t>(width) * height, 0u);
  copyFrameInto(_dib.pixels(), width, offsetX, offsetY, width, height);
  applyAlphaFloor(_dib.pixels(), width, offsetX, offsetY, width, height);

  SIZE size{width, height};
  POINT sourceOrigin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // A null position and destination DC keep the window where it is. AC_SRC_ALPHA with constant
  // alpha 255 blends by each pixel's own premultiplied alpha. _stale stays set on failure, so the
  // next present retries.
  if (UpdateLayeredWindow(root, nullptr, nullptr, &size, _dib.deviceContext(), &sourceOrigin, 0,
                          &blend, ULW_ALPHA)) {
    _stale = false;
  }
}

void FramePresenter::copyFrameInto(std::uint32_t* target, int targetStride, int offsetX,
                                   int offsetY, int targetWidth, int targetHeight) const {
  // Clips the frame to the target. With frame width 800, target width 816 and offsetX -10, frame
  // columns 10 to 799 land on target columns 0 to 789.
  const int firstX = std::max(0, -offsetX);
  const int lastX = std::min(_frameWidth, targetWidth - offsetX);
  if (firstX >= lastX) {
    return;
  }
  for (int y = std::max(0, -offsetY); y < _frameHeight && y + offsetY < targetHeight; ++y) {
    std::memcpy(target + static_cast<std::size_t>(y + offsetY) * targetStride + offsetX + firstX,
                _frame.data() + static_cast<std::size_t>(y) * _frameWidth + firstX,
                static_cast<std::size_t>(lastX - firstX) * 4);
  }
}

void FramePresenter::applyAlphaFloor(std::uint32_t* target, int targetStride, int offsetX,
                                     int offsetY, int targetWidth, int targetHeight) const {
  if (!_alphaFloor) {
    return;
  }
  RECT client;
  if (!GetClientRect(_view, &client)) {
    return;
  }
  const Region& region = *_alphaFloor;
  // Frame pixels are mapped into region space across the view's client size.
  const std::vector<bool> columns = insideAlong(_frameWidth, client.right - client.left,
                                                region.spaceWidth, region.left, region.width);
  const std::vector<bool> rows = insideAlong(_frameHeight, client.bottom - client.top,
                                             region.spaceHeight, region.top, region.height);
  for (int y = 0; y < _frameHeight; ++y) {
    const int targetY = y + offsetY;
    if (!rows[static_cast<std::size_t>(y)] || targetY < 0 || targetY >= targetHeight) {
      continue;
    }
    std::uint32_t* row = target + static_cast<std::size_t>(targetY) * targetStride;
    for (int x = 0; x < _frameWidth; ++x) {
      const int targetX = x + offsetX;
      if (columns[static_cast<std::size_t>(x)] && targetX >= 0 && targetX < targetWidth &&
          (row[targetX] >> 24) == 0) {
        row[targetX] = leastAlphaPixel;
      }
    }
  }
}

void FramePresenter::dropLayering() {
  if (_layeredRoot == nullptr) {
    return;
  }
  if (IsWindow(_layeredRoot)) {
    const LONG_PTR style = GetWindowLongPtrW(_layeredRoot, GWL_EXSTYLE);
    SetWindowLongPtrW(_layeredRoot, GWL_EXSTYLE, style & ~WS_EX_LAYERED);
    // Repaints the frame, background and children so the window draws normally without the layered
    // style; _layeredRoot is cleared even if the window is gone.
    RedrawWindow(_layeredRoot, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  _layeredRoot = nullptr;
}

void FramePresenter::paint(HDC target, const RECT& area) {
  // Black fills the area whenever the DIB holds no opaque frame of matching size, as after layered
  // output resized it to the whole window.
  if (_transparent || !_hasFrame || _dib.pixels() == nullptr || _dib.width() != _frameWidth ||
      _dib.height() != _frameHeight) {
    FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  BitBlt(target, 0, 0, _frameWidth, _frameHeight, _dib.deviceContext(), 0, 0, SRCCOPY);
  // Only the parts of the paint area right of and below the frame are filled. With an 800 x 600
  // frame and an area reaching x 1000, the strip from 800 to 1000 turns black.
  RECT right{_frameWidth, 0, std::max<LONG>(area.right, _frameWidth), area.bottom};
  RECT below{0, _frameHeight, _frameWidth, std::max<LONG>(area.bottom, _frameHeight)};
  FillRect(target, &right, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(target, &below, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace engine
