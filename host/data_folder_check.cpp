/*
 * Checks the data folder beside the program first and the engine's asset folder inside it second,
 * returning the line for the first one missing.
 */
#include "host/data_folder_check.h"

#include <windows.h>

#include "host/command_line_arguments.h"
#include "host/engine_project.h"

namespace host {

namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A missing path and a plain file both fail here, so a file named like the folder counts as
  // missing.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string FindDataFolderFailure(const std::wstring& program_folder) {
  const std::wstring data_folder = program_folder + L"\\" + std::wstring(kDataFolderName);
  if (!IsFolder(data_folder)) {
    return "pimlet: the data folder " + WideToUtf8(data_folder.c_str()) + " does not exist";
  }
  const std::wstring asset_folder = data_folder + L"\\" + std::wstring(kEngineAssetFolderName);
  if (!IsFolder(asset_folder)) {
    return "pimlet: the engine's asset folder " + WideToUtf8(asset_folder.c_str()) +
           " does not exist";
  }
  return {};
}

}  // namespace host
