#pragma once

namespace toolkit {

// How far, in logical pixels, a pressed pointer may move and still end in a tap; moving further
// starts a drag instead. One distance serves both, so every press is exactly one of the two.
inline constexpr double kTouchSlop = 18.0;

}  // namespace toolkit
