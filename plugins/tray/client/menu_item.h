#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plugins::tray {

// One entry of the tray's context menu. `id` is the tray client's: it numbers the items afresh
// each time a menu is handed over, so the id of an item in a replaced menu matches nothing.
struct MenuItem {
  enum class Kind { normal, separator };

  std::int32_t id = 0;
  std::optional<std::string> key;
  Kind kind = Kind::normal;
  std::optional<std::string> label;
  bool enabled = true;

  static MenuItem normal(std::string key, std::string label, bool enabled = true) {
    return MenuItem{0, std::move(key), Kind::normal, std::move(label), enabled};
  }
  static MenuItem separator() {
    return MenuItem{0, std::nullopt, Kind::separator, std::nullopt, false};
  }

  bool operator==(const MenuItem&) const = default;
};

}  // namespace plugins::tray
