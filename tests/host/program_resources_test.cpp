// The resources built into pimlet.exe: its icon, manifest and version block.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/program_resources.h"

namespace host {
namespace {

// Lets std::unique_ptr free the module with FreeLibrary when a test ends. unique_ptr never calls
// its deleter for a null handle, so a failed load needs no special case.
struct ModuleDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

// Maps the built program as a data and image-resource file, so its resources can be read without
// running any of its code. The result is empty when the file cannot be loaded, which each test
// catches with ASSERT_TRUE.
DataModule LoadProgramAsData() {
  return DataModule(LoadLibraryExW(PIMLET_PROGRAM_FILE, nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Copies the raw bytes of one resource into a string, or returns an empty string when the module
// has no such resource. Callers therefore see a missing resource as a size or search failure,
// never as a null pointer.
std::string ResourceText(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) {
    return {};
  }
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  // The locked pointer points into the mapped file and is not freed. SizeofResource gives the
  // exact length, since resource data need not end with a zero.
  return std::string(bytes, SizeofResource(module, found));
}

// Reads one string from the version block's string table for the 040904E4 pair, which the test
// checks separately in the translation list. "<missing>" marks a value the block lacks, so it
// stays distinct from a value that is present but empty.
std::wstring VersionText(const std::vector<BYTE>& block, const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      value == nullptr) {
    return L"<missing>";
  }
  // The value is read up to its terminating zero; the length the query returns is not used.
  return std::wstring(value);
}

#pragma pack(push, 2)
// Mirrors one entry of an icon group resource. Packing to 2 bytes makes each entry 14 bytes and
// the header below 6 bytes; default alignment would pad the entry to 16 after the final WORD.
struct IconDirectoryEntry {
  BYTE width;
  BYTE height;
  BYTE color_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes;
  // In a group resource this is the id of the separate icon image resource, not a file offset as
  // in an .ico file.
  WORD id;
};
struct IconDirectory {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

TEST(ProgramResourcesTest, TheIconGroupHoldsTheTenImagesOfTheProgramIcon) {
  const DataModule program = LoadProgramAsData();
  ASSERT_TRUE(program);
  const std::string group =
      ResourceText(program.get(), MAKEINTRESOURCEW(PIMLET_PROGRAM_ICON_ID), RT_GROUP_ICON);
  // Checking that the header fits before reading count keeps the cast below within the data.
  ASSERT_GE(group.size(), sizeof(IconDirectory));
  const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
  ASSERT_EQ(directory->count, 10);
  // With the packed sizes this is 6 + 10 * 14 = 146 bytes, so a stray or missing entry fails here.
  ASSERT_EQ(group.size(), sizeof(IconDirectory) + 10 * sizeof(IconDirectoryEntry));
  const auto* entries = reinterpret_cast<const IconDirectoryEntry*>(directory + 1);
  // (size, bits per pixel) of each image; a width of 0 stands for 256.
  std::vector<std::pair<int, int>> images;
  for (int index = 0; index < 10; ++index) {
    EXPECT_EQ(entries[index].width, entries[index].height) << "image " << index;
    images.emplace_back(entries[index].width == 0 ? 256 : entries[index].width,
                        entries[index].bit_count);
  }
  // Sorting makes the comparison independent of the order in which the entries are stored.
  std::sort(images.begin(), images.end());
  EXPECT_EQ(images, (std::vector<std::pair<int, int>>{{16, 4},
                                                      {16, 8},
                                                      {16, 32},
                                                      {32, 4},
                                                      {32, 8},
                                                      {32, 32},
                                                      {48, 4},
                                                      {48, 8},
                                                      {48, 32},
                                                      {256, 32}}));
}

TEST(ProgramResourcesTest, TheManifestAsksForTheInvokersLevelAndPerMonitorDpiOnWindows10) {
  const DataModule program = LoadProgramAsData();
  ASSERT_TRUE(program);
  // An executable's own manifest lives under resource id 1 of type RT_MANIFEST.
  const std::string manifest = ResourceText(program.get(), MAKEINTRESOURCEW(1), RT_MANIFEST);
  // These are plain substring searches on the manifest bytes. A change in quoting, spacing or
  // attribute order fails them even when the XML means the same.
  EXPECT_NE(manifest.find("level=\"asInvoker\" uiAccess=\"false\""), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
}

TEST(ProgramResourcesTest, TheVersionBlockNamesTheProgramItsVersionAndItsMaker) {
  // Version data is read through the version API, not the data module. A size of 0 means the file
  // has no version block or could not be read.
  const DWORD size = GetFileVersionInfoSizeW(PIMLET_PROGRAM_FILE, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(PIMLET_PROGRAM_FILE, 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(5, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(50, 8));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(5, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(50, 8));

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // These two words must match the 040904E4 path that VersionText reads; otherwise every string
  // lookup below reports "<missing>".
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04E4);

  EXPECT_EQ(VersionText(block, L"FileVersion"), L"1.5.8+50");
  EXPECT_EQ(VersionText(block, L"ProductVersion"), L"1.5.8+50");
  EXPECT_EQ(VersionText(block, L"FileDescription"), L"Pimlet");
  EXPECT_EQ(VersionText(block, L"ProductName"), L"Pimlet");
  EXPECT_EQ(VersionText(block, L"InternalName"), L"pimlet");
  EXPECT_EQ(VersionText(block, L"OriginalFilename"), L"pimlet.exe");
  // The company name must only be present and non-empty, not a given text.
  EXPECT_NE(VersionText(block, L"CompanyName"), L"<missing>");
  EXPECT_FALSE(VersionText(block, L"CompanyName").empty());
}

}  // namespace
}  // namespace host
