#pragma once

#include <cstdint>

namespace toolkit {

enum class GestureDisposition { accepted, rejected };

// A contender for a pointer's gesture: told once whether it won or lost.
class GestureArenaMember {
 public:
  virtual ~GestureArenaMember() = default;
  virtual void acceptGesture(std::int64_t pointer) = 0;
  virtual void rejectGesture(std::int64_t pointer) = 0;
};

}  // namespace toolkit
