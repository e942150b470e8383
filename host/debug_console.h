#pragma once

namespace host {

// Opens a console of the process's own and points the standard output and error streams at it.
void AttachDebugConsole();

}  // namespace host
