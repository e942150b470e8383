/*
 * Finds the running program's file and folder, resolves paths against a base, and builds the
 * per-user data folder. `applicationDataFolder` starts from the roaming folder and reads the
 * company and product names through `readProgramNames`. That function takes the block's first
 * translation and queries its string table with `versionText`. `folderName` cleans each name
 * before it is appended.
 */
#include "engine/windows/program_folders.h"

#include <windows.h>

#include <shlobj.h>

#include <cwchar>
#include <vector>

namespace engine {

namespace {

// A version-block text as a single folder name: no separators, no characters Windows refuses, no
// name that means "here" or "up".
std::wstring folderName(std::wstring name) {
  for (wchar_t& c : name) {
    // Control characters and the characters Windows forbids in names become '_': "A/B: C" becomes
    // "A_B_ C".
    if (c < 0x20 || std::wcschr(L"<>:\"/\\|?*", c) != nullptr) {
      c = L'_';
    }
  }
  // Windows drops trailing spaces and dots from names, so "App. " becomes "App"; a name of only
  // dots, such as "..", becomes empty and is then left out.
  while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) {
    name.pop_back();
  }
  return name;
}

std::wstring versionText(const std::vector<char>& block, const wchar_t* language,
                         const wchar_t* key) {
  const std::wstring query = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + key;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || value == nullptr ||
      length == 0) {
    return {};
  }
  // The length counts characters, the terminator included when there is one.
  std::wstring text(static_cast<const wchar_t*>(value), length);
  // Terminators the count included are cut, so no NUL ends up inside a folder name.
  while (!text.empty() && text.back() == L'\0') {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::filesystem::path programFile() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A length of zero means the call failed, and the path is empty.
    if (length == 0) {
      return {};
    }
    // When the path does not fit, the call truncates it and returns the buffer's size, so only a
    // shorter length is complete; otherwise the buffer grows 260, 520, 1040 and so on.
    if (length < buffer.size()) {
      return std::filesystem::path(std::wstring(buffer.data(), length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::filesystem::path programFolder() {
  return programFile().parent_path();
}

std::filesystem::path resolveAgainst(const std::filesystem::path& base,
                                     const std::filesystem::path& path) {
  if (path.is_absolute()) {
    return path;
  }
  // Lexical only, without touching the disk: base C:\app and "..\lib\x.dll" give C:\lib\x.dll.
  return (base / path).lexically_normal();
}

ProgramNames readProgramNames(const std::filesystem::path& program) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
  // Zero when the file has no version block or cannot be read; both names are then empty.
  if (size == 0) {
    return {};
  }
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(program.c_str(), 0, size, block.data())) {
    return {};
  }
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      translations == nullptr || length < sizeof(Translation)) {
    return {};
  }
  wchar_t language[9];
  // Language and code page become eight hex digits, the key of that translation's string table:
  // 0x0012 and 0x0345 give "00120345". The buffer holds those eight digits and the terminator.
  std::swprintf(language, 9, L"%04x%04x", translations[0].language, translations[0].codePage);
  return ProgramNames{versionText(block, language, L"CompanyName"),
                      versionText(block, language, L"ProductName")};
}

std::optional<std::filesystem::path> applicationDataFolder(const std::filesystem::path& program) {
  wchar_t* roaming = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming)) ||
      roaming == nullptr) {
    // The folder call can hand back memory to free even when it fails; freeing null does nothing.
    CoTaskMemFree(roaming);
    return std::nullopt;
  }
  std::filesystem::path folder(roaming);
  CoTaskMemFree(roaming);

  const ProgramNames names = readProgramNames(program);
  const std::wstring company = folderName(names.company);
  std::wstring product = folderName(names.product);
  if (company.empty() && product.empty()) {
    // With neither name, the file's stem stands in: C:\apps\Tool.exe gives "Tool".
    product = folderName(program.stem().wstring());
  }
  // Company first, then product, giving roaming\Company\Product; an empty name adds no level.
  for (const std::wstring& name : {company, product}) {
    if (!name.empty()) {
      folder /= name;
    }
  }
  return folder;
}

}  // namespace engine
