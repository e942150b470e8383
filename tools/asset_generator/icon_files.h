#pragma once

#include <filesystem>

namespace asset_generator {

// The tray icon (Oblin in sunglasses at 16, 24, 32, 48 and 256 pixels, 32 bits each) and the
// program's icon (256 pixels at 32 bits; 48, 32 and 16 pixels at 4, 8 and 32 bits each).
void writeIcons(const std::filesystem::path& trayIcon, const std::filesystem::path& programIcon);

}  // namespace asset_generator
