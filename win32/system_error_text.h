#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace win32 {

// The system's text for an error code, in UTF-8, without the line break it ends with; empty when
// the system has none. The text's numbered inserts take `inserts`, "%1" the first and so on (the
// system's "Bad EXE format for %1." wants the file's name); an insert without a value stays as
// it is.
std::string systemMessage(DWORD error, std::initializer_list<std::wstring_view> inserts = {});

// The same as words for a line: without a final full stop either, and "error <code>" when the
// system has no text.
std::string systemErrorText(DWORD error, std::initializer_list<std::wstring_view> inserts = {});

}  // namespace win32
