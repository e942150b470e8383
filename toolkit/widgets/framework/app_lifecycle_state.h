#pragma once

namespace toolkit {

// Where the application as a whole stands, as the engine reports it.
enum class AppLifecycleState {
  resumed,   // visible and taking input
  inactive,  // visible, not taking input
  hidden,    // not visible
  paused,    // in the background
  detached,  // running without a view
};

}  // namespace toolkit
