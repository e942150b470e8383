#include "tests/support/allocation/allocation_meter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

struct Counts {
  std::size_t live = 0;
  std::size_t peak = 0;
  std::size_t atStart = 0;
  std::size_t largestGranted = std::numeric_limits<std::size_t>::max();
};

// The one program-wide record that operator new keeps; tests of allocation are single-threaded.
constinit Counts counts;

// Each block starts with its size, so that the unsized delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

// Every unaligned form of the global operators is replaced, so that none of them pairs a block
// of this allocator with another's (a sanitizer's runtime brings its own of each).
void* operator new(std::size_t size) {
  if (size > counts.largestGranted || size > std::numeric_limits<std::size_t>::max() - kHeader) {
    throw std::bad_alloc();
  }
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  std::memcpy(block, &size, sizeof(size));
  counts.live += size;
  counts.peak = std::max(counts.peak, counts.live);
  return static_cast<char*>(block) + kHeader;
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) {
    return;
  }
  char* block = static_cast<char*>(pointer) - kHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof(size));
  counts.live -= size;
  std::free(block);
}

void operator delete[](void* pointer) noexcept {
  operator delete(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
  operator delete(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
  operator delete(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  operator delete(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  operator delete(pointer);
}

namespace testsupport {

AllocationMeter::AllocationMeter() {
  counts.atStart = counts.live;
  counts.peak = counts.live;
}

AllocationMeter::~AllocationMeter() {
  counts.largestGranted = std::numeric_limits<std::size_t>::max();
}

std::size_t AllocationMeter::peakBytes() const {
  return counts.peak - counts.atStart;
}

void AllocationMeter::refuseRequestsAbove(std::size_t bytes) {
  counts.largestGranted = bytes;
}

}  // namespace testsupport
