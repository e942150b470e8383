/*
 * While holding, load queues each key with a completer and returns its future; releaseAll stops
 * holding and forwards each source result or error to its completer.
 */
#include "tests/support/toolkit/held_asset_source.h"

namespace toolkit::testing {

namespace {
Future<void> forward(Future<Bytes> read, Completer<Bytes> completer) {
  try {
    completer.complete(co_await read);
  } catch (...) {
    completer.completeError(std::current_exception());
  }
}
}  // namespace

Future<Bytes> HeldAssetSource::load(std::string key) {
  if (!_holding) {
    return _source->load(std::move(key));
  }
  HeldRead read{std::move(key), {}};
  Future<Bytes> result = read.completer.future();
  _held.push_back(std::move(read));
  return result;
}

void HeldAssetSource::releaseAll() {
  _holding = false;
  // Moved out first, so reads held again while forwarding stay queued.
  auto held = std::move(_held);
  _held.clear();
  for (auto& read : held) {
    forward(_source->load(read.key), read.completer);
  }
}

}  // namespace toolkit::testing
