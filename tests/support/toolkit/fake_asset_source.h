#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/assets/asset_source.h"

namespace toolkit::testing {

// Test double of the asset bundle: assets held in memory, every read recorded. A key that was
// not added fails as a missing asset does.
class FakeAssetSource final : public AssetSource {
 public:
  void add(const std::string& key, Bytes bytes) { _assets[key] = std::move(bytes); }
  void addText(const std::string& key, const std::string& text) {
    _assets[key] = Bytes(text.begin(), text.end());
  }
  Future<Bytes> load(std::string key) override;
  const std::vector<std::string>& reads() const { return _reads; }

 private:
  std::map<std::string, Bytes> _assets;
  std::vector<std::string> _reads;
};

}  // namespace toolkit::testing
