#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rgba_image.h"

namespace asset_generator {

// A font file for the labels of the contact sheets (ASCII text only).
class LabelFont {
 public:
  // Throws std::runtime_error when the file cannot be read or holds no usable font.
  explicit LabelFont(const std::filesystem::path& path);
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  // Draws `text` with its top left corner at (x, y), `pixels` high, in `colour`.
  void draw(RgbaImage& image, const std::string& text, int x, int y, double pixels,
            Rgba colour) const;

 private:
  struct Face;
  std::vector<unsigned char> _data;
  std::unique_ptr<Face> _face;
};

}  // namespace asset_generator
