#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/windows/dib_section.h"

namespace engine {

// Shows the app's frames for one view window. Opaque presentation blits the frame into the view;
// transparent presentation makes the view's top-level window a layered window and gives it the
// frame with its per-pixel alpha (`UpdateLayeredWindow`), placed where the view lies in it. The
// DIB section is made once per size. A frame equal to the one on show is not shown again unless
// something else changed (the mode, the alpha floor, the window's size).
class FramePresenter {
 public:
  explicit FramePresenter(HWND view) : _view(view) {}
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;
  ~FramePresenter();

  // Takes a copy of premultiplied BGRA pixels and shows them.
  void present(const void* pixels, int width, int height, int strideBytes);
  // Shows the last frame again; nothing before the first.
  void redraw();
  // The window's size or frame changed: the next present places the frame afresh.
  void invalidate() { _stale = true; }
  bool hasFrame() const { return _hasFrame; }

  void setTransparent(bool transparent);
  bool isTransparent() const { return _transparent; }
  // Null clears the region.
  void setAlphaFloor(const PimletAlphaFloorRegion* region);

  // WM_PAINT of the view: the opaque frame again.
  void paint(HDC target, const RECT& area);

 private:
  struct Region {
    double left, top, width, height, spaceWidth, spaceHeight;
  };

  void show();
  void showOpaque();
  void showLayered(HWND root);
  void copyFrameInto(std::uint32_t* target, int targetStride, int offsetX, int offsetY,
                     int targetWidth, int targetHeight) const;
  void applyAlphaFloor(std::uint32_t* target, int targetStride, int offsetX, int offsetY,
                       int targetWidth, int targetHeight) const;
  void makeLayered(HWND root);
  void dropLayering();

  HWND _view;
  std::vector<std::uint32_t> _frame;
  int _frameWidth = 0;
  int _frameHeight = 0;
  bool _hasFrame = false;
  bool _stale = true;
  bool _transparent = false;
  std::optional<Region> _alphaFloor;
  DibSection _dib;
  // The top-level window this presenter made layered.
  HWND _layeredRoot = nullptr;
};

}  // namespace engine
