/*
 * Holds a sheet's two paths and its clip table, and compares and hashes the table by its address
 * rather than its contents, so equality and the hash agree.
 */
#include "app/views/characters/mopi_spec.h"

namespace app {

MopiSpec::MopiSpec(std::string imagePath, std::string jsonPath, ClipTableRef clips)
    : _imagePath(std::move(imagePath)), _jsonPath(std::move(jsonPath)), _clips(std::move(clips)) {}

bool MopiSpec::operator==(const MopiSpec& other) const {
  return this == &other || (_imagePath == other._imagePath && _jsonPath == other._jsonPath &&
                            _clips.get() == other._clips.get());
}

std::size_t MopiSpec::hash() const {
  std::size_t seed = std::hash<std::string>{}(_imagePath);
  const auto combine = [&seed](std::size_t value) {
    // Mixes each value into the seed with an added constant and shifts, so the order in which
    // values are combined changes the result.
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  };
  combine(std::hash<std::string>{}(_jsonPath));
  combine(std::hash<const ClipTable*>{}(_clips.get()));
  return seed;
}

std::string MopiSpec::toString() const {
  return "MopiSpec(imagePath: " + _imagePath + ", jsonPath: " + _jsonPath +
         ", clips: " + (_clips ? app::toString(*_clips) : std::string("null")) + ")";
}

}  // namespace app
