#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/async/future.h"
#include "toolkit/foundation/bytes.h"

namespace toolkit {

// The application's asset bundle: files read by asset key ("assets/sprites/…/sprite_sheet.png").
// Results always arrive asynchronously. A key that names no asset fails with a platform error
// whose message is `Unable to load asset: "<key>".`
class AssetSource {
 public:
  virtual ~AssetSource() = default;

  virtual Future<Bytes> load(std::string key) = 0;
  // The asset as UTF-8 text; kept in a cache, so a second read of a key is served from memory.
  Future<std::string> loadString(std::string key);

  static std::exception_ptr notFound(const std::string& key);
  // Keys are relative paths inside the bundle: no root, no drive, no ".." segment, no NUL; the
  // engines check keys by the same rule.
  static bool isValidKey(const std::string& key);

 private:
  // Shared, so that a read that fails after the source went away finds no cache to clean.
  std::shared_ptr<std::map<std::string, Future<std::string>>> _stringCache =
      std::make_shared<std::map<std::string, Future<std::string>>>();
};

// An asset bundle that is a folder on disk (the engine's asset folder).
class DirectoryAssetSource final : public AssetSource {
 public:
  explicit DirectoryAssetSource(std::filesystem::path root) : _root(std::move(root)) {}
  Future<Bytes> load(std::string key) override;
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
};

// Reads a whole file; no value when it cannot be read.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path);

}  // namespace toolkit
