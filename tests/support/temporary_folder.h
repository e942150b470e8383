#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away. Its name is random, so test processes running side by side never share one.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("pimlet-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(_path);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace testsupport
