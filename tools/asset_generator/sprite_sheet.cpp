/*
 * Packs frames of equal size into a grid sixteen columns wide. It also writes a JSON table holding
 * each frame's rectangle, in frame order.
 */
#include "sprite_sheet.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace asset_generator {
namespace {

constexpr int kColumns = 16;

}  // namespace

SpriteSheet packSheet(const std::vector<RgbaImage>& frames) {
  if (frames.empty()) {
    throw std::runtime_error("a sheet needs at least one frame");
  }
  const int width = frames.front().width();
  const int height = frames.front().height();
  const int count = static_cast<int>(frames.size());
  // Rounds up and narrows the sheet when there are few frames. 20 frames give 2 rows of 16
  // columns, while 5 frames give 1 row of 5. Frame 17 lands at x = width, y = height.
  const int rows = (count + kColumns - 1) / kColumns;
  SpriteSheet sheet{RgbaImage(width * std::min(count, kColumns), height * rows), {}};
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    if (frames[i].width() != width || frames[i].height() != height) {
      throw std::runtime_error("the frames of a sheet differ in size");
    }
    const int x = (i % kColumns) * width;
    const int y = (i / kColumns) * height;
    // Blends onto the fresh, fully transparent sheet, so each frame's own alpha is kept.
    sheet.image.draw(frames[i], x, y);
    sprites.push_back({{"x", x}, {"y", y}, {"width", width}, {"height", height}});
  }
  // `ordered_json` keeps each entry's keys in the order x, y, width, height. `dump(1)` indents by
  // one space.
  sheet.frameTable = nlohmann::ordered_json{{"sprites", sprites}}.dump(1) + "\n";
  return sheet;
}

}  // namespace asset_generator
