#include "win32/system_error_text.h"

#include <memory>
#include <string_view>

#include "win32/wide_text.h"

namespace win32 {

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

std::wstring formattedMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
  return length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
}

void trimEnd(std::wstring& text, std::wstring_view dropped) {
  while (!text.empty() && dropped.find(text.back()) != std::wstring_view::npos) {
    text.pop_back();
  }
}

std::string messageText(DWORD error, std::wstring_view droppedAtEnd) {
  std::wstring text = formattedMessage(error);
  trimEnd(text, droppedAtEnd);
  return utf8FromWide(text).value_or(std::string());
}

}  // namespace

std::string systemMessage(DWORD error) {
  return messageText(error, L"\r\n ");
}

std::string systemErrorText(DWORD error) {
  const std::string words = messageText(error, L"\r\n .");
  return words.empty() ? "error " + std::to_string(error) : words;
}

}  // namespace win32
