#pragma once

namespace plugins::tray {

// How the icon is shown where the system lets it vary; the defaults suit the Windows tray.
struct TrayIconOptions {
  enum class Position { left, right };

  bool isTemplate = false;
  Position iconPosition = Position::left;
  int iconSize = 18;
};

}  // namespace plugins::tray
