/*
 * Owns a 32-bit top-down DIB section and the memory DC it is selected into. ensureSize rebuilds
 * both whenever the size changes, and release takes them down, so the object holds either a full
 * set or nulls and a zero size.
 */
#include "engine/windows/dib_section.h"

namespace engine {

DibSection::~DibSection() {
  release();
}

void DibSection::release() {
  if (_deviceContext != nullptr) {
    // Puts the DC's original bitmap back, so the DIB is no longer selected when the DC and then
    // the bitmap are deleted.
    SelectObject(_deviceContext, _previous);
    DeleteDC(_deviceContext);
  }
  if (_bitmap != nullptr) {
    DeleteObject(_bitmap);
  }
  _deviceContext = nullptr;
  _bitmap = nullptr;
  _previous = nullptr;
  _pixels = nullptr;
  _width = 0;
  _height = 0;
}

bool DibSection::ensureSize(int width, int height) {
  if (_bitmap != nullptr && width == _width && height == _height) {
    return true;
  }
  // A failed or invalid resize leaves the section empty: pixels() is null and the size is zero.
  release();
  if (width <= 0 || height <= 0) {
    return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the app's frames are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  _deviceContext = CreateCompatibleDC(nullptr);
  if (_deviceContext == nullptr) {
    return false;
  }
  _bitmap = CreateDIBSection(_deviceContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (_bitmap == nullptr || bits == nullptr) {
    release();
    return false;
  }
  _previous = SelectObject(_deviceContext, _bitmap);
  _pixels = static_cast<std::uint32_t*>(bits);
  _width = width;
  _height = height;
  return true;
}

}  // namespace engine
