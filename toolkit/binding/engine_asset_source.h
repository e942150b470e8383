#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/app_abi.h"
#include "toolkit/assets/asset_source.h"
#include "toolkit/binding/engine_event_loop.h"

namespace toolkit {

// The asset bundle in the engine's asset folder. A key that is not a valid relative path never
// reaches the engine; it fails like a missing asset.
class EngineAssetSource final : public AssetSource {
 public:
  EngineAssetSource(const PimletEngineApi& api, EngineEventLoop& loop) : _api(api), _loop(loop) {}
  EngineAssetSource(const EngineAssetSource&) = delete;
  EngineAssetSource& operator=(const EngineAssetSource&) = delete;

  Future<Bytes> load(std::string key) override;

 private:
  struct PendingRead {
    EngineAssetSource* owner;
    std::string key;
    Completer<Bytes> completer;
  };

  static void onRead(void* userData, PimletResult result, const uint8_t* data,
                     size_t size) noexcept;
  void finish(PendingRead* read, PimletResult result, Bytes bytes);

  const PimletEngineApi& _api;
  EngineEventLoop& _loop;
  // Owned here, not by the engine: reads the engine drops die with the source.
  std::map<PendingRead*, std::unique_ptr<PendingRead>> _pending;
};

}  // namespace toolkit
