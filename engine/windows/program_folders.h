#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The running program's file (the host's .exe) and its folder.
std::filesystem::path programFile();
std::filesystem::path programFolder();
// `path` as it stands when absolute; otherwise taken from `base`, so the current directory never
// matters.
std::filesystem::path resolveAgainst(const std::filesystem::path& base,
                                     const std::filesystem::path& path);

// The per-user folder for the app's data: the roaming application-data folder, then the company
// name and the product name of `program`'s version block (its first translation). A name the
// block lacks is left out; with neither, the program's file name without its extension stands
// for the product. Characters that a file name cannot hold become '_'. None when the roaming
// folder is unknown.
std::optional<std::filesystem::path> applicationDataFolder(const std::filesystem::path& program);

// The two names of a version block; empty when missing.
struct ProgramNames {
  std::wstring company;
  std::wstring product;
};
ProgramNames readProgramNames(const std::filesystem::path& program);

}  // namespace engine
