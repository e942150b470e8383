/*
 * Implements an insertion-ordered map whose entries live in a vector, plus a std::map from key to
 * vector position once the map holds more than 16 entries. Every lookup goes through positionOf,
 * which uses the index when present and a linear equivalence search otherwise, and returns the
 * entry count for a missing key. Additions go through append, which keeps the index in step.
 * Erasing shifts later entries down, so the index is rebuilt wholesale by reindex. Equality and
 * ordering compare the entry vectors element by element in order.
 */
#include "codec/encodable_map.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "codec/encodable_value.h"

namespace codec {

namespace {

// Up to this many entries a linear search beats keeping an index.
constexpr std::size_t kLinearSearchLimit = 16;

}  // namespace

// Maps each key to its position in _entries, ordered by EncodableValue's operator<.
struct EncodableMap::KeyIndex {
  std::map<EncodableValue, std::size_t> positions;
};

EncodableMap::EncodableMap() noexcept = default;

// Goes through emplace, so a duplicate key in the list keeps its first value: {{"a", 1}, {"a", 2}}
// holds a → 1.
EncodableMap::EncodableMap(std::initializer_list<value_type> entries) {
  _entries.reserve(entries.size());
  for (const value_type& entry : entries) {
    emplace(entry.first, entry.second);
  }
}

// Copies the index as well, since a unique_ptr cannot be shared; its positions match the copied
// vector.
EncodableMap::EncodableMap(const EncodableMap& other) : _entries(other._entries) {
  if (other._index) {
    _index = std::make_unique<KeyIndex>(*other._index);
  }
}

EncodableMap::EncodableMap(EncodableMap&& other) noexcept = default;

EncodableMap& EncodableMap::operator=(const EncodableMap& other) {
  if (this != &other) {
    // Copies first and then moves, so a copy that throws leaves this map unchanged.
    EncodableMap copy(other);
    *this = std::move(copy);
  }
  return *this;
}

EncodableMap& EncodableMap::operator=(EncodableMap&& other) noexcept = default;

EncodableMap::~EncodableMap() = default;

bool EncodableMap::empty() const {
  return _entries.empty();
}

EncodableMap::size_type EncodableMap::size() const {
  return _entries.size();
}

EncodableMap::const_iterator EncodableMap::begin() const {
  return _entries.begin();
}

EncodableMap::const_iterator EncodableMap::end() const {
  return _entries.end();
}

std::size_t EncodableMap::positionOf(const EncodableValue& key) const {
  if (_index) {
    auto found = _index->positions.find(key);
    // A missing key maps to size(), which find turns into end().
    return found == _index->positions.end() ? _entries.size() : found->second;
  }
  // The same keys as the index's ordering finds, whatever the map's size.
  auto found = std::find_if(_entries.begin(), _entries.end(), [&key](const value_type& entry) {
    // Equivalence under operator<, the same test std::map uses to find a key.
    return !(entry.first < key) && !(key < entry.first);
  });
  return static_cast<std::size_t>(found - _entries.begin());
}

EncodableMap::const_iterator EncodableMap::find(const EncodableValue& key) const {
  return _entries.begin() + static_cast<std::ptrdiff_t>(positionOf(key));
}

bool EncodableMap::contains(const EncodableValue& key) const {
  return positionOf(key) != _entries.size();
}

EncodableMap::size_type EncodableMap::count(const EncodableValue& key) const {
  return contains(key) ? 1 : 0;
}

const EncodableValue& EncodableMap::at(const EncodableValue& key) const {
  const std::size_t position = positionOf(key);
  if (position == _entries.size()) {
    throw std::out_of_range("EncodableMap::at: no such key");
  }
  return _entries[position].second;
}

EncodableValue& EncodableMap::at(const EncodableValue& key) {
  // Shares the lookup with the const overload; the cast is sound because this object is not const.
  return const_cast<EncodableValue&>(std::as_const(*this).at(key));
}

EncodableMap::const_iterator EncodableMap::append(EncodableValue key, EncodableValue value) {
  // The index takes its copy of the key first, so that a failure leaves both as they were.
  if (_index) {
    // Every caller has already checked with positionOf that the key is absent, so this adds a new
    // slot holding the current size, the position the entry is about to take.
    const auto slot = _index->positions.emplace(key, _entries.size()).first;
    try {
      _entries.emplace_back(std::move(key), std::move(value));
    } catch (...) {
      _index->positions.erase(slot);
      throw;
    }
  } else {
    _entries.emplace_back(std::move(key), std::move(value));
    // Crossing the limit builds the index: the 17th append runs reindex over all 17 entries.
    if (_entries.size() > kLinearSearchLimit) {
      reindex();
    }
  }
  return std::prev(_entries.end());
}

std::pair<EncodableMap::const_iterator, bool> EncodableMap::emplace(EncodableValue key,
                                                                    EncodableValue value) {
  const std::size_t position = positionOf(key);
  if (position != _entries.size()) {
    return {_entries.begin() + static_cast<std::ptrdiff_t>(position), false};
  }
  return {append(std::move(key), std::move(value)), true};
}

std::pair<EncodableMap::const_iterator, bool> EncodableMap::insert(value_type entry) {
  return emplace(std::move(entry.first), std::move(entry.second));
}

std::pair<EncodableMap::const_iterator, bool> EncodableMap::insert_or_assign(EncodableValue key,
                                                                             EncodableValue value) {
  const std::size_t position = positionOf(key);
  if (position != _entries.size()) {
    // The key stays where it is, so the index needs no change.
    _entries[position].second = std::move(value);
    return {_entries.begin() + static_cast<std::ptrdiff_t>(position), false};
  }
  return {append(std::move(key), std::move(value)), true};
}

EncodableValue& EncodableMap::operator[](EncodableValue key) {
  std::size_t position = positionOf(key);
  if (position == _entries.size()) {
    // position was the old size, which is exactly the index of the entry just appended.
    append(std::move(key), EncodableValue());
  }
  return _entries[position].second;
}

EncodableMap::size_type EncodableMap::erase(const EncodableValue& key) {
  const std::size_t position = positionOf(key);
  if (position == _entries.size()) {
    return 0;
  }
  // Delegates to the iterator overload, so the index rebuild happens in one place.
  erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
  return 1;
}

EncodableMap::const_iterator EncodableMap::erase(const_iterator position) {
  // The offset is taken before erasing, because the iterator is invalid afterwards.
  const auto offset = position - _entries.begin();
  _entries.erase(position);
  // Every later entry moved down one place.
  reindex();
  return _entries.begin() + offset;
}

void EncodableMap::clear() {
  _entries.clear();
  // With no index, lookups return to linear search until the map grows past the limit again.
  _index.reset();
}

void EncodableMap::reserve(size_type entries) {
  // Leaves the index alone: reserving moves no entry to a new position.
  _entries.reserve(entries);
}

void EncodableMap::reindex() {
  // Dropped first: should building the new one fail, lookups fall back to a search.
  _index.reset();
  // Small maps keep no index, so an erase that brings the size to 16 or less leaves it dropped.
  if (_entries.size() <= kLinearSearchLimit) {
    return;
  }
  auto index = std::make_unique<KeyIndex>();
  for (std::size_t position = 0; position < _entries.size(); ++position) {
    index->positions.emplace(_entries[position].first, position);
  }
  _index = std::move(index);
}

bool operator==(const EncodableMap& a, const EncodableMap& b) {
  // Order counts: {a: 1, b: 2} and {b: 2, a: 1} compare unequal.
  return a._entries == b._entries;
}

bool operator<(const EncodableMap& a, const EncodableMap& b) {
  return a._entries < b._entries;
}

}  // namespace codec
