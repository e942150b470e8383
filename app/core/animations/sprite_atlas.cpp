#include "app/core/animations/sprite_atlas.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "toolkit/foundation/errors.h"

namespace app {

using nlohmann::json;
using toolkit::Rect;

SpriteAtlas::SpriteAtlas(toolkit::ImageRef image, std::vector<Rect> frames)
    : _image(std::move(image)), _frames(std::move(frames)) {}

const Rect& SpriteAtlas::getFrameRect(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _frames.size()) {
    throw toolkit::RangeError("Frame index " + std::to_string(index) + " is out of range (0-" +
                              std::to_string(static_cast<long long>(_frames.size()) - 1) + ")");
  }
  return _frames[static_cast<std::size_t>(index)];
}

void SpriteAtlas::dispose() {
  if (_disposed) {
    return;
  }
  _disposed = true;
  _image.reset();
}

namespace {

// How the loader's errors name a value's type ("List<dynamic>", "int"): deliberately so, kept as
// these messages read wherever they are compared.
std::string jsonTypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "Null";
    case json::value_t::string:
      return "String";
    case json::value_t::boolean:
      return "bool";
    case json::value_t::array:
      return "List<dynamic>";
    case json::value_t::object:
      return "Map<String, dynamic>";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "int";
    case json::value_t::number_float:
      return "double";
    default:
      return "Object";
  }
}

// An integer becomes a real, a real is taken unchanged; anything else, a missing key included,
// is a format error naming the value's type.
double _numToDouble(const json& entry, const char* key) {
  static const json missing;
  auto found = entry.find(key);
  const json& value = found == entry.end() ? missing : *found;
  if (!value.is_number()) {
    throw toolkit::FormatError("Expected numeric value, got " + jsonTypeName(value));
  }
  return value.get<double>();
}

// Where the parser is in the table ("sprites[2].x"), so that a value it cannot hold can be named.
class JsonPath {
 public:
  void follow(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        _levels.push_back({});
        break;
      case json::parse_event_t::array_start:
        _levels.push_back({.array = true});
        break;
      case json::parse_event_t::key:
        _levels.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        _levels.pop_back();
        _nextElement();
        break;
      case json::parse_event_t::value:
        _nextElement();
        break;
    }
  }

  std::string text() const {
    std::string path;
    for (const Level& level : _levels) {
      if (level.array) {
        path += "[" + std::to_string(level.index) + "]";
      } else {
        path += (path.empty() ? "" : ".") + level.key;
      }
    }
    return path.empty() ? "the frame table" : path;
  }

 private:
  struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };
  void _nextElement() {
    if (!_levels.empty() && _levels.back().array) {
      ++_levels.back().index;
    }
  }
  std::vector<Level> _levels;
};

// Malformed text, and a number too large for a double ("x": 1e400), are format errors.
json parseFrameTable(const std::string& text) {
  JsonPath path;
  try {
    return json::parse(text, [&path](int, json::parse_event_t event, json& parsed) {
      path.follow(event, parsed);
      return true;
    });
  } catch (const json::parse_error& error) {
    throw toolkit::FormatError(error.what());
  } catch (const json::out_of_range&) {
    throw toolkit::FormatError("Number out of range at " + path.text());
  }
}

std::vector<Rect> readFrames(const json& table) {
  if (!table.is_object()) {
    throw toolkit::TypeError("Expected a JSON object as frame table, got " + jsonTypeName(table));
  }
  auto sprites = table.find("sprites");
  if (sprites == table.end() || sprites->is_null() || (sprites->is_array() && sprites->empty())) {
    throw toolkit::FormatError("\"sprites\" array missing or empty");
  }
  if (!sprites->is_array()) {
    throw toolkit::TypeError("Expected a list as \"sprites\", got " + jsonTypeName(*sprites));
  }
  std::vector<Rect> frames;
  frames.reserve(sprites->size());
  for (const json& entry : *sprites) {
    if (!entry.is_object()) {
      throw toolkit::FormatError("Invalid sprite data format");
    }
    const double x = _numToDouble(entry, "x");
    const double y = _numToDouble(entry, "y");
    const double width = _numToDouble(entry, "width");
    const double height = _numToDouble(entry, "height");
    frames.push_back(Rect{x, y, x + width, y + height});
  }
  return frames;
}

// A rectangle of negative width or height still covers the pixels between its edges, so the
// check uses its true extent, not just its left and right edges.
void checkBounds(const std::vector<Rect>& frames, int width, int height) {
  for (const Rect& rect : frames) {
    const double minX = std::min(rect.left, rect.right);
    const double maxX = std::max(rect.left, rect.right);
    const double minY = std::min(rect.top, rect.bottom);
    const double maxY = std::max(rect.top, rect.bottom);
    if (minX < 0 || minY < 0 || maxX > width || maxY > height) {
      throw toolkit::FormatError("Sprite rect " + toolkit::toString(rect) +
                                 " exceeds sheet bounds " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
  }
}

toolkit::Future<std::string> readText(const std::weak_ptr<toolkit::AssetSource>& source,
                                      std::string key) {
  auto alive = source.lock();
  if (!alive) {
    return toolkit::Future<std::string>::failed(std::make_exception_ptr(
        toolkit::StateError("SpriteAtlasLoader: the asset source went away during the load")));
  }
  return alive->loadString(std::move(key));
}

}  // namespace

// The source is held weakly between its reads: a read under way belongs to the source, and a
// frame that held the source as well would keep both alive for ever if the read never ends.
toolkit::Future<SpriteAtlasRef> SpriteAtlasLoader::fromAssets(
    std::shared_ptr<toolkit::AssetSource> context, std::string imagePath, std::string jsonPath) {
  const std::weak_ptr<toolkit::AssetSource> source = context;
  toolkit::Bytes bytes;
  {
    toolkit::Future<toolkit::Bytes> read = context->load(std::move(imagePath));
    context.reset();
    bytes = co_await read;
  }
  // The decoded image is a local: every failure below releases it.
  toolkit::ImageRef image = co_await toolkit::decodeImage(std::move(bytes));
  toolkit::Future<std::string> tableRead = readText(source, std::move(jsonPath));
  const std::string text = co_await tableRead;
  std::vector<Rect> frames = readFrames(parseFrameTable(text));
  checkBounds(frames, image->width(), image->height());
  co_return std::make_shared<SpriteAtlas>(std::move(image), std::move(frames));
}

}  // namespace app
