#pragma once

// Included through codec/encodable_value.h, which completes the value type this map holds.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace codec {

class EncodableValue;

// The map of the standard method encoding: its entries keep the order they were added in, on
// the wire too, and a key is held once. Adding a key that is there already keeps the first entry
// (`emplace`, the list constructor); `insert_or_assign` and `operator[]` replace its value in
// place. Two maps are equal when they hold equal entries in the same order, as their encodings
// are; they are ordered by their entries in that order, so that maps can be keys.
//
// Lookups stay logarithmic however large a map grows: beyond a few entries a key index is kept.
class EncodableMap {
 public:
  using key_type = EncodableValue;
  using mapped_type = EncodableValue;
  using value_type = std::pair<EncodableValue, EncodableValue>;
  using size_type = std::size_t;
  // Entries are read through const iterators only: a key changed in place would escape the index.
  using const_iterator = std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  EncodableMap() noexcept;
  EncodableMap(std::initializer_list<value_type> entries);
  EncodableMap(const EncodableMap& other);
  EncodableMap(EncodableMap&& other) noexcept;
  EncodableMap& operator=(const EncodableMap& other);
  EncodableMap& operator=(EncodableMap&& other) noexcept;
  ~EncodableMap();

  bool empty() const;
  size_type size() const;
  const_iterator begin() const;
  const_iterator end() const;

  const_iterator find(const EncodableValue& key) const;
  bool contains(const EncodableValue& key) const;
  size_type count(const EncodableValue& key) const;
  // Throw std::out_of_range for a key the map does not hold.
  const EncodableValue& at(const EncodableValue& key) const;
  EncodableValue& at(const EncodableValue& key);

  // Adds the entry at the end unless the key is there; the bool tells whether it was added.
  std::pair<const_iterator, bool> emplace(EncodableValue key, EncodableValue value);
  std::pair<const_iterator, bool> insert(value_type entry);
  // Replaces the value of a key that is there, where it is; adds the entry at the end otherwise.
  std::pair<const_iterator, bool> insert_or_assign(EncodableValue key, EncodableValue value);
  // The value under `key`, added at the end as null when the key is not there.
  EncodableValue& operator[](EncodableValue key);
  size_type erase(const EncodableValue& key);
  const_iterator erase(const_iterator position);
  void clear();
  // Room for `entries` entries without moving the ones held.
  void reserve(size_type entries);

  friend bool operator==(const EncodableMap& a, const EncodableMap& b);
  friend bool operator<(const EncodableMap& a, const EncodableMap& b);

 private:
  struct KeyIndex;

  std::size_t positionOf(const EncodableValue& key) const;
  const_iterator append(EncodableValue key, EncodableValue value);
  void reindex();

  std::vector<value_type> _entries;
  // Positions of the keys in `_entries`; none while a linear search is as quick.
  std::unique_ptr<KeyIndex> _index;
};

}  // namespace codec
