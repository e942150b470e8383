/*
 * Converts text between UTF-8 and UTF-16 through the system's two conversion calls, which share
 * one measure-then-convert template. A first call with no output buffer gives the needed length,
 * and a second call fills a string of exactly that length. Any refusal or length mismatch gives an
 * absent result rather than a partial one.
 */
#include "win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace win32 {

namespace {

// Measures, then converts; `convert(input, inputLength, output, outputLength)` is one of the
// system's two conversions with its flag that refuses invalid input.
template <typename Result, typename Input, typename Convert>
std::optional<Result> convertStrictly(Input text, Convert convert) {
  if (text.empty()) {
    return Result();
  }
  // The system calls take int lengths, so a longer text cannot be passed to them at all.
  if (text.size() > INT_MAX) {
    return std::nullopt;
  }
  const int size = static_cast<int>(text.size());
  // With a null output and zero length, the call returns the size the conversion needs; zero means
  // the input was refused as invalid.
  const int length = convert(text.data(), size, nullptr, 0);
  if (length <= 0) {
    return std::nullopt;
  }
  Result result(static_cast<std::size_t>(length), typename Result::value_type{});
  // A count that differs from the measured length means the buffer was not wholly filled, so the
  // result is dropped.
  if (convert(text.data(), size, result.data(), length) != length) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

std::optional<std::wstring> wideFromUtf8(std::string_view text) {
  return convertStrictly<std::wstring>(
      text, [](const char* input, int inputLength, wchar_t* output, int outputLength) {
        return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, input, inputLength, output,
                                   outputLength);
      });
}

std::optional<std::string> utf8FromWide(std::wstring_view text) {
  return convertStrictly<std::string>(
      text, [](const wchar_t* input, int inputLength, char* output, int outputLength) {
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, input, inputLength, output,
                                   outputLength, nullptr, nullptr);
      });
}

}  // namespace win32
