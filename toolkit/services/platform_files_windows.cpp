/*
 * Gives the toolkit its Windows file operations: reading a whole file up to a size limit, writing
 * a new file through an OutputFile, flushing and closing it, moving one file over another, and
 * deleting a file with no report. Each operation reports failure as text built by describeError,
 * and success as an empty Failure. OutputFile keeps its handle as an integer, kClosed while
 * nothing is open. create must succeed first; until then write, flushToDisk and close fail with a
 * message, and after close they fail again. readWholeFile owns its handle only for the length of
 * the call.
 */
#include "toolkit/services/platform_files.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "win32/system_error_text.h"

// The Windows half of the toolkit's file seam: the app library reaches the file system only
// through its own platform's calls, since the app ABI offers none, so this stays toolkit code.

namespace toolkit::platform_files {

namespace {

// "MoveFileExW: Access is denied. (error 5)".
std::string describeError(const char* operation, DWORD error) {
  // The text is the operation's name, then the system's message when one exists, then the number.
  std::string text = std::string(operation) + ": ";
  const std::string described = win32::systemMessage(error);
  // With no system text the number follows the colon directly, as in "ReadFile: (error N)".
  if (!described.empty()) {
    text += described + " ";
  }
  return text + "(error " + std::to_string(error) + ")";
}

// OutputFile keeps its handle as an integer; this turns it back into a HANDLE for the calls.
HANDLE handleOf(std::intptr_t value) {
  return reinterpret_cast<HANDLE>(value);
}

struct FileHandleCloser {
  void operator()(HANDLE handle) const {
    // A failed CreateFileW gives INVALID_HANDLE_VALUE rather than null, so the deleter must skip
    // it itself.
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
};
// A file handle closed when it goes out of scope.
using ScopedHandle = std::unique_ptr<void, FileHandleCloser>;

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::size_t sizeLimit) {
  ReadResult result;
  // Others may read, replace or remove the file meanwhile; this handle keeps what it opened.
  const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A missing file and a missing folder both count as missing, not as a failure, so a store that
    // was never written starts empty.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      result.status = ReadResult::Status::missing;
    } else {
      result.status = ReadResult::Status::failed;
      result.failure = describeError("CreateFileW", error);
    }
    return result;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) {
    result.status = ReadResult::Status::failed;
    result.failure = describeError("GetFileSizeEx", GetLastError());
    return result;
  }
  // The size is compared as unsigned so that it can be checked against the size_t limit; a
  // negative size is also reported as too large.
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > sizeLimit) {
    result.status = ReadResult::Status::tooLarge;
    result.failure = "the file is larger than " + std::to_string(sizeLimit) + " bytes";
    return result;
  }
  // The buffer takes the reported size, and the loop fills it with as many reads as needed.
  result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(result.bytes.size() - done);
    if (!ReadFile(file.get(), result.bytes.data() + done, wanted, &count, nullptr)) {
      result.status = ReadResult::Status::failed;
      result.failure = describeError("ReadFile", GetLastError());
      // A failed result carries no partial bytes.
      result.bytes.clear();
      return result;
    }
    // A read of zero bytes means the end of the file came before the size reported earlier.
    if (count == 0) {
      break;  // the file shrank meanwhile
    }
    done += count;
  }
  // Trims to what was read: a file that shrank gives its shorter contents, and one that grew is
  // read only up to the size reported earlier.
  result.bytes.resize(done);
  result.status = ReadResult::Status::read;
  return result;
}

Failure OutputFile::create(const std::filesystem::path& path, OutputFile& file) {
  // A second create on an open object is refused, so a handle already open is never overwritten
  // and lost.
  if (file._handle != kClosed) {
    return "CreateFileW: the file object is in use";
  }
  // No sharing while it is written: nobody reads half of it.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return describeError("CreateFileW", GetLastError());
  }
  file._handle = reinterpret_cast<std::intptr_t>(handle);
  return std::nullopt;
}

// Closes without a report; a caller that needs to know whether closing worked calls close first.
OutputFile::~OutputFile() {
  if (_handle != kClosed) {
    CloseHandle(handleOf(_handle));
  }
}

Failure OutputFile::write(std::span<const std::uint8_t> bytes) {
  if (_handle == kClosed) {
    return "WriteFile: the file is not open";
  }
  while (!bytes.empty()) {
    DWORD count = 0;
    // Each call asks for at most 0x40000000 bytes, so the count always fits a DWORD, and larger
    // spans take several calls.
    const DWORD wanted =
        bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
    if (!WriteFile(handleOf(_handle), bytes.data(), wanted, &count, nullptr)) {
      return describeError("WriteFile", GetLastError());
    }
    // Treated as a failure; otherwise the loop would never end.
    if (count == 0) {
      return "WriteFile: nothing was written";
    }
    bytes = bytes.subspan(count);
  }
  return std::nullopt;
}

Failure OutputFile::flushToDisk() {
  if (_handle == kClosed) {
    return "FlushFileBuffers: the file is not open";
  }
  if (!FlushFileBuffers(handleOf(_handle))) {
    return describeError("FlushFileBuffers", GetLastError());
  }
  return std::nullopt;
}

Failure OutputFile::close() {
  if (_handle == kClosed) {
    return "CloseHandle: the file is not open";
  }
  // The handle is marked closed before CloseHandle runs, so even a failed close leaves the object
  // closed and the destructor does not close it again.
  if (!CloseHandle(handleOf(std::exchange(_handle, kClosed)))) {
    return describeError("CloseHandle", GetLastError());
  }
  return std::nullopt;
}

Failure replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  // MOVEFILE_REPLACE_EXISTING overwrites the target, and MOVEFILE_WRITE_THROUGH makes the call
  // return only once the move has been flushed to disk.
  if (!MoveFileExW(source.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return describeError("MoveFileExW", GetLastError());
  }
  return std::nullopt;
}

void removeFileQuietly(const std::filesystem::path& path) {
  // The result is ignored: a file that is missing or cannot be deleted goes unreported.
  DeleteFileW(path.c_str());
}

}  // namespace toolkit::platform_files
