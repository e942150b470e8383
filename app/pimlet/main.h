#pragma once

#include <cstdint>

#include "engine/app_abi.h"
#include "toolkit/async/future.h"

namespace app {

// The application's start on the binding that exists: loads the stored state, sets the window
// up and starts the root view `PimletApp` with the state. A failed load or set-up is logged and
// the root view still starts, with the defaults where loading failed, so the companion appears.
// Completes when the root view has been started.
toolkit::Future<void> main();

inline constexpr char kStateLoadFailurePrefix[] = "Pimlet: could not load the stored state: ";
inline constexpr char kWindowSetUpFailurePrefix[] = "Pimlet: could not set the window up: ";
inline constexpr char kFontLoadFailurePrefix[] = "Pimlet: could not load the bubble's font: ";
inline constexpr char kBubbleFontAsset[] = "assets/fonts/ComicNeue-Bold.otf";

// What the exported entry point does: makes the binding on the engine's table (the toolkit is
// then ready for plug-in requests), keeps it for the process and starts `main`. Gives
// PIMLET_RESULT_INCOMPATIBLE when the table cannot carry the app, and PIMLET_RESULT_FAILED when
// an app is already running.
PimletResult startPimletApp(const PimletEngineApi* api) noexcept;
// Lets go of the engine (the view, the binding); for a program or test that runs the app on an
// engine it destroys afterwards. A real engine unloads the library instead.
void stopPimletApp() noexcept;

}  // namespace app
