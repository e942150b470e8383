#include "host/command_line_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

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
  std::unique_ptr<LPWSTR, LocalFreeDeleter> arguments(CommandLineToArgvW(command_line, &count));
  if (!arguments) {
    return {};
  }
  std::vector<std::string> result;
  for (int index = 1; index < count; ++index) {
    result.push_back(WideToUtf8(arguments.get()[index]));
  }
  return result;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) {
    return {};
  }
  const int measured =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  const int length = measured - 1;  // the measure counts the terminating zero
  if (measured <= 0 || length == 0) {
    return {};
  }
  std::string result(static_cast<std::size_t>(length), '\0');
  const int input_length = static_cast<int>(wcslen(text));
  const int converted = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, input_length,
                                            result.data(), length, nullptr, nullptr);
  if (converted <= 0) {
    return {};
  }
  return result;
}

}  // namespace host
