/*
 * Asks `FormatMessageW` for a system error code's text, trims the line break and final full stop,
 * and returns it as UTF-8, or "error <code>" when nothing is left.
 */
#include "engine/windows/system_error_text.h"

#include "engine/windows/wide_text.h"

namespace engine {

std::string systemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
  // The system allocated the buffer, so `LocalFree` releases it; when the call failed the buffer
  // is still null.
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  const std::string words = utf8FromWide(text);
  // Text left empty by failure, trimming or conversion gives the fallback, such as "error 5".
  return words.empty() ? "error " + std::to_string(error) : words;
}

}  // namespace engine
