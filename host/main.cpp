#include <windows.h>

#include <cstdio>

#include "host/debug_console.h"
#include "host/engine_library.h"
#include "host/run_pimlet.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous_instance*/, PWSTR /*command_line*/,
                    int /*show_mode*/) {
  // The engine is bound late: load it before anything calls it, and say plainly when it is not
  // there.
  const host::EngineLibrary engine = host::EngineLibrary::LoadBesideProgram();
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    host::AttachDebugConsole();
  }
  if (!engine.Loaded()) {
    std::fprintf(stderr, "%s\n", engine.Failure().c_str());
    std::fflush(stderr);
    return 1;
  }
  return host::RunPimlet();
}
