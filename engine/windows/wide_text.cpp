/*
 * Converts between UTF-8 and UTF-16 with the system's two-pass calls: the first asks for the
 * length, the second fills a string of exactly that size. Both directions refuse invalid sequences
 * and answer empty for empty, oversized or failed input.
 */
#include "engine/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace engine {

std::wstring wideFromUtf8(std::string_view text) {
  // The system calls take an int count, so longer text cannot be passed.
  if (text.empty() || text.size() > INT_MAX) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  // The explicit size means no terminator is counted, so the result holds no trailing NUL.
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  // A second result that differs from the measured length counts as failure.
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, result.data(),
                          length) != length) {
    return {};
  }
  return result;
}

std::string utf8FromWide(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0) {
    return {};
  }
  std::string result(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, result.data(), length,
                          nullptr, nullptr) != length) {
    return {};
  }
  return result;
}

}  // namespace engine
