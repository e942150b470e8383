#include <windows.h>

#include <cstdio>
#include <string>

#include "host/data_folder_check.h"
#include "host/debug_console.h"
#include "host/engine_library.h"
#include "host/program_folder.h"
#include "host/run_pimlet.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous_instance*/, PWSTR /*command_line*/,
                    int /*show_mode*/) {
  // The engine is bound late: load it before anything calls it, and say plainly when it is not
  // there.
  const host::EngineLibrary engine = host::EngineLibrary::LoadBesideProgram();
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    host::AttachDebugConsole();
  }
  // A bundle that lacks a part ends the program with one line that names the part.
  const std::string failure =
      engine.Loaded() ? host::FindDataFolderFailure(host::ProgramFolder()) : engine.Failure();
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
    return 1;
  }
  return host::RunPimlet();
}
