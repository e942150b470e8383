#pragma once

#include <string>

namespace host {

// The folder of the running program, without a separator at its end; empty when Windows cannot
// say.
std::wstring ProgramFolder();

}  // namespace host
