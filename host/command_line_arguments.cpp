/*
 * Splits a command line with the shell's splitter, drops the first entry (the program path) and
 * converts each remaining argument to UTF-8 through the wide-text helper.
 */
#include "host/command_line_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "win32/wide_text.h"

namespace host {

namespace {

struct LocalFreeDeleter {
  void operator()(LPWSTR* arguments) const { LocalFree(arguments); }
};

}  // namespace

std::vector<std::string> ReadCommandLineArguments() {
  return SplitCommandLineArguments(GetCommandLineW());
}

std::vector<std::string> SplitCommandLineArguments(const wchar_t* command_line) {
  int count = 0;
  // CommandLineToArgvW returns one block to be released with LocalFree; holding it here frees it
  // on every return path.
  std::unique_ptr<LPWSTR, LocalFreeDeleter> arguments(CommandLineToArgvW(command_line, &count));
  if (!arguments) {
    return {};
  }
  std::vector<std::string> result;
  // Starting at 1 skips the program path, so a command line naming only the program gives an empty
  // result.
  for (int index = 1; index < count; ++index) {
    result.push_back(WideToUtf8(arguments.get()[index]));
  }
  return result;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) {
    return {};
  }
  return win32::utf8FromWide(text).value_or(std::string());
}

}  // namespace host
