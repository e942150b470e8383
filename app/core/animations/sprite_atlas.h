#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/assets/asset_source.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/painting/image.h"

namespace app {

// A decoded sprite sheet and its frame rectangles in table order; frame number i is element i.
// Made complete by the loader and never changed; `dispose` releases the image once.
class SpriteAtlas {
 public:
  SpriteAtlas(toolkit::ImageRef image, std::vector<toolkit::Rect> frames);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Null after `dispose`.
  const toolkit::ImageRef& image() const { return _image; }
  const std::vector<toolkit::Rect>& frames() const { return _frames; }
  bool disposed() const { return _disposed; }

  // Raises a range error "Frame index 4 is out of range (0-3)" outside the table.
  const toolkit::Rect& getFrameRect(int index) const;
  void dispose();

 private:
  toolkit::ImageRef _image;
  std::vector<toolkit::Rect> _frames;
  bool _disposed = false;
};

using SpriteAtlasRef = std::shared_ptr<SpriteAtlas>;

class SpriteAtlasLoader {
 public:
  // Reads the sheet image and its JSON frame table from `context`, validates the table against
  // the image and builds a new atlas. Fails with the asset source's, the decoder's or the JSON
  // parser's error, or with one of the loader's format errors; a failed load leaves nothing.
  // The load does not keep `context` alive: when it goes away, a read under way goes with it,
  // and a load between two reads fails with a state error.
  static toolkit::Future<SpriteAtlasRef> fromAssets(std::shared_ptr<toolkit::AssetSource> context,
                                                    std::string imagePath, std::string jsonPath);
};

}  // namespace app
