/*
 * Loads asset bytes through the engine's asynchronous read. `load` keeps a `PendingRead` owned by
 * this source and gives the engine its raw pointer as user data. The engine's callback copies the
 * bytes and dispatches them to the loop, where `finish` takes the read out of `_pending` and
 * completes or fails its future.
 */
#include "toolkit/binding/engine_asset_source.h"

namespace toolkit {

Future<Bytes> EngineAssetSource::load(std::string key) {
  if (!isValidKey(key)) {
    return Future<Bytes>::failed(notFound(key));
  }
  auto read = std::make_unique<PendingRead>(PendingRead{this, key, {}});
  PendingRead* handle = read.get();
  Future<Bytes> result = read->completer.future();
  _pending.emplace(handle, std::move(read));
  _api.read_asset(_api.engine, key.c_str(), &EngineAssetSource::onRead, handle);
  return result;
}

void EngineAssetSource::onRead(void* userData, PimletResult result, const uint8_t* data,
                               size_t size) noexcept {
  auto* read = static_cast<PendingRead*>(userData);
  Bytes bytes;
  if (result == PIMLET_RESULT_OK && data != nullptr) {
    // The bytes are copied here because the engine passes only a pointer and a size, while
    // `finish` runs later on the loop.
    bytes.assign(data, data + size);
  }
  EngineAssetSource* owner = read->owner;
  owner->_loop.dispatch([owner, read, result, bytes = std::move(bytes)]() mutable {
    owner->finish(read, result, std::move(bytes));
  });
}

void EngineAssetSource::finish(PendingRead* read, PimletResult result, Bytes bytes) {
  // A read that is no longer in `_pending` is ignored.
  auto found = _pending.find(read);
  if (found == _pending.end()) {
    return;
  }
  std::unique_ptr<PendingRead> done = std::move(found->second);
  _pending.erase(found);
  // An OK result with null data completes with empty bytes.
  if (result == PIMLET_RESULT_OK) {
    done->completer.complete(std::move(bytes));
  } else {
    done->completer.completeError(notFound(done->key));
  }
}

}  // namespace toolkit
