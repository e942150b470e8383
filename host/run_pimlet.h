#pragma once

namespace host {

// Runs the program once its console is set up: creates the main window hidden with the engine
// inside, runs the message loop until the quit message and gives the exit code (1 when the main
// window or the engine's view cannot be created).
int RunPimlet();

}  // namespace host
