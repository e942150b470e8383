#pragma once

#include <string>

namespace host {

// What the program needs beside it before the engine starts: the data folder and the engine's
// asset folder in it. The engine names a missing or damaged app library itself. Gives the line
// that names what is missing, or an empty text when both are there.
std::string FindDataFolderFailure(const std::wstring& program_folder);

}  // namespace host
