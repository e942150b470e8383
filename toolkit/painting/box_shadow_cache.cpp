/*
 * Holds a single entry. Storing replaces whatever was kept, and find matches only the last stored
 * key, so drawing two different shadows in turn rasterises each one every time.
 */
#include "toolkit/painting/box_shadow_cache.h"

namespace toolkit {

const std::vector<std::uint8_t>* BoxShadowCache::find(const Key& key) const {
  return _key && *_key == key ? &_weights : nullptr;
}

void BoxShadowCache::store(Key key, std::vector<std::uint8_t> weights) {
  _key = key;
  _weights = std::move(weights);
  ++_rasterizations;
}

void BoxShadowCache::clear() {
  _key.reset();
  _weights.clear();
}

}  // namespace toolkit
