/*
 * Carries out the platform file operations with POSIX calls. Opens retry on EINTR and set
 * close-on-exec. Reads and writes loop until done and retry interrupted calls. OutputFile keeps
 * its descriptor in an integer handle that is kClosed when no file is open, so each method checks
 * it first, and close resets it before calling close(). replaceFile renames, then syncs the folder
 * that holds the target.
 */
#include "toolkit/services/platform_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace toolkit::platform_files {

namespace {

std::string describeErrno(const char* operation, int error) {
  return std::string(operation) + ": " + std::strerror(error);
}

// The handle field is intptr_t so that it can also hold a Windows handle; here it holds a
// descriptor and narrows back to int.
int descriptor(std::intptr_t handle) {
  return static_cast<int>(handle);
}

// A file descriptor closed when it goes out of scope.
class ScopedDescriptor {
 public:
  explicit ScopedDescriptor(int fd) : _fd(fd) {}
  ScopedDescriptor(const ScopedDescriptor&) = delete;
  ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
  ~ScopedDescriptor() {
    // A negative value is what a failed open returns, and there is nothing to close then.
    if (_fd >= 0) {
      ::close(_fd);
    }
  }
  int get() const { return _fd; }

 private:
  int _fd;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::size_t sizeLimit) {
  ReadResult result;
  // Without O_NONBLOCK a pipe in the file's place would hold the open until a writer comes.
  const ScopedDescriptor file(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (file.get() < 0) {
    // errno is saved at once, because the calls that follow may change it.
    const int error = errno;
    // ENOTDIR means a part of the path is a file, so the file cannot be there and counts as
    // missing.
    if (error == ENOENT || error == ENOTDIR) {
      result.status = ReadResult::Status::missing;
    } else {
      result.status = ReadResult::Status::failed;
      result.failure = describeErrno("open", error);
    }
    return result;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.status = ReadResult::Status::failed;
    result.failure = describeErrno("fstat", errno);
    return result;
  }
  // A folder, device or pipe in the file's place gives failed, not missing.
  if (!S_ISREG(status.st_mode)) {
    result.status = ReadResult::Status::failed;
    result.failure = "open: not a regular file";
    return result;
  }
  std::uint8_t buffer[8192];
  while (true) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      result.status = ReadResult::Status::failed;
      result.failure = describeErrno("read", errno);
      // The bytes are cleared so that a failed read never returns part of the content.
      result.bytes.clear();
      return result;
    }
    if (count == 0) {
      break;
    }
    // Checked before appending, so no more than sizeLimit bytes are ever kept. With a limit of
    // 10000, a first read of 8192 passes and a second read of 2000 makes 10192, which gives
    // tooLarge. A file of exactly sizeLimit bytes is read in full.
    if (result.bytes.size() + static_cast<std::size_t>(count) > sizeLimit) {
      result.status = ReadResult::Status::tooLarge;
      result.failure = "the file is larger than " + std::to_string(sizeLimit) + " bytes";
      result.bytes.clear();
      return result;
    }
    result.bytes.insert(result.bytes.end(), buffer, buffer + count);
  }
  result.status = ReadResult::Status::read;
  return result;
}

Failure OutputFile::create(const std::filesystem::path& path, OutputFile& file) {
  // Refuses a file object that is already open, so an open descriptor is never overwritten.
  if (file._handle != kClosed) {
    return "create: the file object is in use";
  }
  // O_TRUNC empties an existing file; the process umask reduces the 0666 permissions.
  const int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    return describeErrno("open", errno);
  }
  file._handle = fd;
  return std::nullopt;
}

OutputFile::~OutputFile() {
  if (_handle != kClosed) {
    ::close(descriptor(_handle));
  }
}

Failure OutputFile::write(std::span<const std::uint8_t> bytes) {
  if (_handle == kClosed) {
    return "write: the file is not open";
  }
  while (!bytes.empty()) {
    // A write may take only part of the bytes. The span then moves on by the count written, and
    // the loop sends the rest.
    const ssize_t count = ::write(descriptor(_handle), bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return describeErrno("write", errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return std::nullopt;
}

Failure OutputFile::flushToDisk() {
  if (_handle == kClosed) {
    return "fsync: the file is not open";
  }
  if (::fsync(descriptor(_handle)) != 0) {
    return describeErrno("fsync", errno);
  }
  return std::nullopt;
}

Failure OutputFile::close() {
  if (_handle == kClosed) {
    return "close: the file is not open";
  }
  // The descriptor is gone after close() even when it reports an error, so it is never retried.
  const int fd = descriptor(std::exchange(_handle, kClosed));
  if (::close(fd) != 0) {
    return describeErrno("close", errno);
  }
  return std::nullopt;
}

Failure replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  // rename replaces an existing target in one step when both paths are on the same file system, as
  // a file and its temporary beside it are.
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    return describeErrno("rename", errno);
  }
  // The rename lives in the folder's entries: syncing the folder makes it survive a power cut.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const ScopedDescriptor directory(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  // Syncing the folder is best effort: if the folder cannot be opened or fsync fails, the replace
  // still reports success, since the rename has already happened.
  if (directory.get() >= 0) {
    ::fsync(directory.get());
  }
  return std::nullopt;
}

// The result of unlink is ignored, including when the file is missing.
void removeFileQuietly(const std::filesystem::path& path) {
  ::unlink(path.c_str());
}

}  // namespace toolkit::platform_files
