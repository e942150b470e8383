#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace toolkit::platform_files {

// Why a file operation failed, as text for a message ("rename: No such file or directory");
// none when it succeeded.
using Failure = std::optional<std::string>;

// The few file operations that a durable write needs, done the platform's own way: on Windows
// through the wide-character calls, so a user folder with any letters in its name works; on
// POSIX with the data synced to the disk before a rename makes it visible.

struct ReadResult {
  // `failed`: the file is there but could not be read (held open by another program, no access,
  // a folder in its place); `tooLarge`: it is there and readable but larger than the limit.
  enum class Status { read, missing, failed, tooLarge };
  Status status = Status::missing;
  std::vector<std::uint8_t> bytes;
  std::string failure;
};

// Reads a whole file; a file larger than `sizeLimit` bytes gives `tooLarge` and no bytes.
ReadResult readWholeFile(const std::filesystem::path& path, std::size_t sizeLimit);

// A file created (or truncated) for writing; closed, without a word, when it goes away.
class OutputFile {
 public:
  [[nodiscard]] static Failure create(const std::filesystem::path& path, OutputFile& file);

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  [[nodiscard]] Failure write(std::span<const std::uint8_t> bytes);
  // Waits until what was written is on the disk, not only in the system's cache.
  [[nodiscard]] Failure flushToDisk();
  [[nodiscard]] Failure close();

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t _handle = kClosed;  // a file descriptor, or a Windows handle
};

// Puts `source` in the place of `target` in one step: a reader sees the old file or the new
// one, never a mix. Made durable before it returns (write-through on Windows, a synced folder on
// POSIX).
[[nodiscard]] Failure replaceFile(const std::filesystem::path& source,
                                  const std::filesystem::path& target);

// Removes a file if it is there; a failure is not reported, since nothing depends on it.
void removeFileQuietly(const std::filesystem::path& path);

}  // namespace toolkit::platform_files
