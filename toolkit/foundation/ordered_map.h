/*
 * Pairs a vector of entries, which fixes the iteration order, with a hash index from each key to
 * its position in that vector. No member removes an entry, so every stored position stays valid
 * and order is that of first insertion.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace toolkit {

// A map that iterates in insertion order, like the maps of the system's data (flow states,
// weight maps, clip tables). Lookup is by hash; inserting an existing key replaces its value in
// place.
template <typename Key, typename Value>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  // A repeated key keeps its first position and takes its last value: {{a,1},{b,2},{a,3}} iterates
  // a=3, b=2.
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) {
      set(entry.first, entry.second);
    }
  }

  void set(const Key& key, Value value) {
    auto found = _index.find(key);
    if (found != _index.end()) {
      _entries[found->second].second = std::move(value);
      return;
    }
    // The index is written before the push, so the new entry's position is the vector's old size.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
  }

  // The pointer aims into the vector and may dangle once a later set of a new key reallocates it.
  const Value* find(const Key& key) const {
    auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
  }
  bool contains(const Key& key) const { return _index.count(key) != 0; }
  const Value& at(const Key& key) const {
    const Value* value = find(key);
    if (value == nullptr) {
      throw std::out_of_range("OrderedMap: no such key");
    }
    return *value;
  }

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  const Entry& front() const { return _entries.front(); }
  std::vector<Key> keys() const {
    std::vector<Key> result;
    for (const auto& entry : _entries) {
      result.push_back(entry.first);
    }
    return result;
  }

 private:
  std::vector<Entry> _entries;
  std::unordered_map<Key, std::size_t> _index;
};

}  // namespace toolkit
