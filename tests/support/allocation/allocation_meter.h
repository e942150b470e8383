#pragma once

#include <cstddef>

namespace testsupport {

// Measures what the program's global operator new hands out while it lives, and can make that
// operator refuse large requests the way an exhausted memory would (std::bad_alloc). Not part of
// `test_support`: its source replaces the global operator new of each test program that lists it.
// Meters do not nest.
class AllocationMeter {
 public:
  AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;
  ~AllocationMeter();

  // The most memory held at once since the meter began, beyond what was held then.
  std::size_t peakBytes() const;
  // From now on, a single request of more than `bytes` fails.
  void refuseRequestsAbove(std::size_t bytes);
};

}  // namespace testsupport
