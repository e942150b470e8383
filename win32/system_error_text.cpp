#include "win32/system_error_text.h"

#include <algorithm>
#include <cwctype>
#include <memory>

#include "win32/wide_text.h"

namespace win32 {

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

// The system's text as it is, inserts unfilled: filling them in FormatMessageW would read as many
// arguments as the text names, whatever was passed.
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

// "%<n>" and "%<n>!<format>!" with n from 1 to 99 take the n-th insert; "%%" and the rest stay.
std::wstring filled(std::wstring_view text, std::initializer_list<std::wstring_view> inserts) {
  std::wstring result;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t percent = text.find(L'%', at);
    if (percent == std::wstring_view::npos) {
      break;
    }
    result.append(text.substr(at, percent - at));
    std::size_t end = percent + 1;
    std::size_t number = 0;
    while (end < text.size() && end < percent + 3 && std::iswdigit(text[end])) {
      number = number * 10 + static_cast<std::size_t>(text[end] - L'0');
      ++end;
    }
    if (number == 0 || number > inserts.size()) {
      // Not an insert we can fill: the percent sign and the character after it stay.
      const std::size_t kept = std::min(text.size(), percent + 2);
      result.append(text.substr(percent, kept - percent));
      at = kept;
      continue;
    }
    if (end < text.size() && text[end] == L'!') {
      const std::size_t formatEnd = text.find(L'!', end + 1);
      if (formatEnd != std::wstring_view::npos) {
        end = formatEnd + 1;
      }
    }
    result.append(inserts.begin()[number - 1]);
    at = end;
  }
  result.append(text.substr(std::min(at, text.size())));
  return result;
}

std::string messageText(DWORD error, std::initializer_list<std::wstring_view> inserts,
                        std::wstring_view droppedAtEnd) {
  std::wstring text = formattedMessage(error);
  trimEnd(text, droppedAtEnd);
  return utf8FromWide(filled(text, inserts)).value_or(std::string());
}

}  // namespace

std::string systemMessage(DWORD error, std::initializer_list<std::wstring_view> inserts) {
  return messageText(error, inserts, L"\r\n ");
}

std::string systemErrorText(DWORD error, std::initializer_list<std::wstring_view> inserts) {
  const std::string words = messageText(error, inserts, L"\r\n .");
  return words.empty() ? "error " + std::to_string(error) : words;
}

}  // namespace win32
