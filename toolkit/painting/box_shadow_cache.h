#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/foundation/geometry.h"
#include "toolkit/painting/pixel_rect.h"

namespace toolkit {

// Keeps the coverage of the box shadow a canvas drew last, so that a box that keeps its size
// draws its shadow again by blending alone (see Canvas::drawBoxShadow). The kept coverage serves
// a shadow of the same shape, corners and blur at the same fraction of a device pixel, with the
// same part of it visible: the same box moved by whole device pixels. A change of size, device
// scale, blur or clip rasterises it anew.
class BoxShadowCache {
 public:
  // A shadow's device shape, blur and blurred and visible areas, all relative to the whole
  // device pixel the shape's top-left corner lies in.
  struct Key {
    RRect shape;
    double sigma = 0;
    PixelRect area;
    PixelRect visible;

    bool operator==(const Key&) const = default;
  };

  // The weights kept for `key`, row by row over its visible area, or none.
  const std::vector<std::uint8_t>* find(const Key& key) const;
  void store(Key key, std::vector<std::uint8_t> weights);
  void clear();

  // How many times a shadow was rasterised into this cache.
  int rasterizations() const { return _rasterizations; }

 private:
  std::optional<Key> _key;
  std::vector<std::uint8_t> _weights;
  int _rasterizations = 0;
};

}  // namespace toolkit
