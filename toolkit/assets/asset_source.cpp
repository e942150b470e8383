/*
 * Reads assets by key and turns them into text. DirectoryAssetSource::load reads a file under its
 * root at once but completes the future from a posted task, so each result arrives through the
 * event loop. loadString caches the text future per key: callers asking for a key while it loads
 * or after it loaded share one future, and a failed load is taken out of the cache again.
 */
#include "toolkit/assets/asset_source.h"

#include <fstream>
#include <iterator>

#include "engine/common/asset_key.h"

namespace toolkit {

namespace {

// The bytes are copied into the string unchanged; nothing checks that they are UTF-8.
Future<std::string> decodeText(Future<Bytes> bytes) {
  const Bytes data = co_await bytes;
  co_return std::string(data.begin(), data.end());
}

}  // namespace

// Builds the error every failed load reports, with the key placed inside quotes.
std::exception_ptr AssetSource::notFound(const std::string& key) {
  return std::make_exception_ptr(PlatformError("asset", "Unable to load asset: \"" + key + "\"."));
}

bool AssetSource::isValidKey(const std::string& key) {
  return engine::isValidAssetKey(key);
}

// A cached future is returned even while it is still pending, so reads made at the same time share
// one load.
Future<std::string> AssetSource::loadString(std::string key) {
  auto cached = _stringCache->find(key);
  if (cached != _stringCache->end()) {
    return cached->second;
  }
  Future<std::string> text = decodeText(load(key));
  _stringCache->emplace(key, text);
  // A failed read is not kept, so a later read tries again.
  std::weak_ptr<std::map<std::string, Future<std::string>>> cache = _stringCache;
  // The listener holds only a weak reference, so it does not keep the cache alive; if the source
  // is gone first, there is nothing to erase.
  text.listen([cache, key](const Outcome<std::string>& outcome) {
    auto entries = cache.lock();
    if (entries && outcome.hasError()) {
      entries->erase(key);
    }
  });
  return text;
}

// Gives no value when the file cannot be opened or a read error occurs; an empty file gives empty
// bytes.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    return std::nullopt;
  }
  return bytes;
}

// An invalid key, a path that is not a regular file, or a failed status check all end in the
// notFound error; is_regular_file reports failures through error, so it does not throw.
Future<Bytes> DirectoryAssetSource::load(std::string key) {
  Completer<Bytes> completer;
  std::optional<Bytes> bytes;
  std::error_code error;
  const auto path = _root / std::filesystem::path(key);
  if (isValidKey(key) && std::filesystem::is_regular_file(path, error)) {
    bytes = readFileBytes(path);
  }
  // The result arrives from the task queue, as a platform read would.
  EventLoop::current().postTask([completer, key, bytes = std::move(bytes)]() mutable {
    if (bytes) {
      completer.complete(std::move(*bytes));
    } else {
      completer.completeError(AssetSource::notFound(key));
    }
  });
  return completer.future();
}

}  // namespace toolkit
