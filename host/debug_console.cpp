#include "host/debug_console.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <ios>

#include "engine/engine.h"
#include "host/engine_library.h"

namespace host {

void AttachDebugConsole() {
  if (!AllocConsole()) {
    return;
  }
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio(true);
  // The engine is loaded late; without it there is nothing of its own to point anywhere.
  if (EngineLibrary::IsLoaded()) {
    PimletEngineResyncOutputStreams();
  }
}

}  // namespace host
