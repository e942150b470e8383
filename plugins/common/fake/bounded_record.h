#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace plugins::fake {

// What a test double keeps of what it saw, oldest first: every entry, unless it was given a
// capacity; then only the most recent `capacity` entries, with a count of the older ones dropped
// to make room. A test that runs for hours (the soak) bounds its records so that memory stays
// flat; every other test keeps them all.
template <typename T>
class BoundedRecord {
 public:
  void add(T entry) {
    _entries.push_back(std::move(entry));
    trim();
  }
  // Forgets the entries and the count of dropped ones; the capacity stays.
  void clear() {
    _entries.clear();
    _dropped = 0;
  }
  // None keeps everything; a smaller capacity drops the oldest entries at once.
  void setCapacity(std::optional<std::size_t> capacity) {
    _capacity = capacity;
    trim();
  }

  const std::vector<T>& entries() const { return _entries; }
  // Entries dropped for room since the last `clear`.
  std::size_t dropped() const { return _dropped; }
  // Entries added since the last `clear`, those dropped included: the number that the next one
  // will have, counted from 0.
  std::size_t total() const { return _dropped + _entries.size(); }

 private:
  void trim() {
    if (!_capacity || _entries.size() <= *_capacity) {
      return;
    }
    // Erasing from the front keeps the entries in one vector for the callers that index them;
    // the cost is bounded by the capacity.
    const std::size_t excess = _entries.size() - *_capacity;
    _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(excess));
    _dropped += excess;
  }

  std::vector<T> _entries;
  std::optional<std::size_t> _capacity;
  std::size_t _dropped = 0;
};

}  // namespace plugins::fake
