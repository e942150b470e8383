#pragma once

#include <string>
#include <vector>

namespace host {

// The process's arguments after the program path, as UTF-8; empty when the command line cannot be
// split. An argument that is not valid UTF-16 keeps its position as an empty text.
std::vector<std::string> ReadCommandLineArguments();

// The same for a given command line; what `ReadCommandLineArguments` applies to the process's own.
std::vector<std::string> SplitCommandLineArguments(const wchar_t* command_line);

// UTF-8 of a UTF-16 text; the empty text for null and for input that is not valid UTF-16, never a
// partial or substituted conversion.
std::string WideToUtf8(const wchar_t* text);

}  // namespace host
