#pragma once

#include <memory>
#include <vector>

#include "toolkit/assets/asset_source.h"

namespace toolkit::testing {

// Test double of the asset bundle that holds every read until the test releases it, so that a
// test can act while a load is still under way. Reads are answered from `source`.
class HeldAssetSource final : public AssetSource {
 public:
  explicit HeldAssetSource(std::shared_ptr<AssetSource> source) : _source(std::move(source)) {}
  Future<Bytes> load(std::string key) override;
  std::size_t pendingReads() const { return _held.size(); }
  // Lets every held read go on to the underlying source, and every later read straight through.
  void releaseAll();
  // Holds reads again from now on.
  void hold() { _holding = true; }

 private:
  struct HeldRead {
    std::string key;
    Completer<Bytes> completer;
  };
  std::shared_ptr<AssetSource> _source;
  std::vector<HeldRead> _held;
  bool _holding = true;
};

}  // namespace toolkit::testing
