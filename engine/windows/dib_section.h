#pragma once

#include <windows.h>

#include <cstdint>

namespace engine {

// A top-down 32-bit DIB section selected into a memory device context: the pixels the engine
// shows. Made once per size and kept while the size stays.
class DibSection {
 public:
  DibSection() = default;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  ~DibSection();

  // Keeps the current bitmap when it already has this size; false when a new one cannot be made
  // (the section is then empty).
  [[nodiscard]] bool ensureSize(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  std::uint32_t* pixels() const { return _pixels; }
  HDC deviceContext() const { return _deviceContext; }

 private:
  void release();

  HDC _deviceContext = nullptr;
  HBITMAP _bitmap = nullptr;
  HGDIOBJ _previous = nullptr;
  std::uint32_t* _pixels = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
