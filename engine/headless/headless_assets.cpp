#include "engine/headless/headless_assets.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

void HeadlessAssets::add(std::string key, std::vector<std::uint8_t> bytes) {
  _memory[std::move(key)] = std::move(bytes);
}

bool HeadlessAssets::isSafeKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.front() == '\\' ||
      key.find(':') != std::string::npos || key.find('\0') != std::string::npos) {
    return false;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = key.find_first_of("/\\", start);
    if (key.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) {
      return false;
    }
    if (end == std::string::npos) {
      return true;
    }
    start = end + 1;
  }
}

std::optional<std::vector<std::uint8_t>> HeadlessAssets::read(const std::string& key) const {
  if (!isSafeKey(key)) {
    return std::nullopt;
  }
  if (auto found = _memory.find(key); found != _memory.end()) {
    return found->second;
  }
  if (!_folder) {
    return std::nullopt;
  }
  const std::filesystem::path path = *_folder / utf8Path(key);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
