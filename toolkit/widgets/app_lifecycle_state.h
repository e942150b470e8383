#pragma once

namespace toolkit {

// Where the application stands with the platform: in front and taking input (resumed), visible
// without input (inactive), not visible (hidden), in the background (paused), or without a view
// (detached).
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

}  // namespace toolkit
