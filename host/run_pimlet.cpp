/*
 * Starts the program on the calling thread. It initializes COM as a single-threaded apartment,
 * builds the engine project from the data folder and the command line, creates the hidden main
 * window and pumps messages until WM_QUIT.
 */
#include "host/run_pimlet.h"

#include <windows.h>

#include <objbase.h>

#include <memory>

#include "host/command_line_arguments.h"
#include "host/engine_project.h"
#include "host/view_host_window.h"

namespace host {

int RunPimlet() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project = EngineProject::FromDataFolder(kDataFolderName);
  project.entry_point_arguments = ReadCommandLineArguments();

  auto window = std::make_unique<ViewHostWindow>(project);
  if (!window->CreateHidden(L"Pimlet", POINT{10, 10}, SIZE{1280, 720})) {
    window.reset();
    CoUninitialize();
    return 1;
  }
  // Destroying the main window now posts the quit message that ends the loop below with exit code
  // 0.
  window->SetExitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  window.reset();
  return 0;
}

}  // namespace host
