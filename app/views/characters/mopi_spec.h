#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/core/animations/sprite_clip.h"

namespace app {

// Which sprite sheet a character view loads and which clip table animates it. Immutable; the
// sheets of one character share its one clip table, and two sheet specs are equal only when
// their paths are equal and they hold the identical table object.
class MopiSpec final {
 public:
  MopiSpec(std::string imagePath, std::string jsonPath, ClipTableRef clips);

  const std::string& imagePath() const { return _imagePath; }
  const std::string& jsonPath() const { return _jsonPath; }
  const ClipTableRef& clips() const { return _clips; }

  bool operator==(const MopiSpec& other) const;
  // Combines the two paths and the identity of the table, so that equal sheet specs hash
  // alike.
  std::size_t hash() const;
  // "MopiSpec(imagePath: ..., jsonPath: ..., clips: {...})".
  std::string toString() const;

 private:
  std::string _imagePath;
  std::string _jsonPath;
  ClipTableRef _clips;
};

using MopiSpecRef = std::shared_ptr<const MopiSpec>;

}  // namespace app

template <>
struct std::hash<app::MopiSpec> {
  std::size_t operator()(const app::MopiSpec& spec) const { return spec.hash(); }
};
