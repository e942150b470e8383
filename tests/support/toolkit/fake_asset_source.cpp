/*
 * Records every key; an unknown key gets a failed future, and a known one gets a copy of its bytes
 * from a task posted to the event loop.
 */
#include "tests/support/toolkit/fake_asset_source.h"

namespace toolkit::testing {

Future<Bytes> FakeAssetSource::load(std::string key) {
  _reads.push_back(key);
  auto found = _assets.find(key);
  if (found == _assets.end()) {
    return Future<Bytes>::failed(notFound(key));
  }
  Completer<Bytes> completer;
  EventLoop::current().postTask(
      [completer, bytes = found->second]() mutable { completer.complete(std::move(bytes)); });
  return completer.future();
}

}  // namespace toolkit::testing
