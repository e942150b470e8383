#pragma once

#include "toolkit/rendering/view_configuration.h"

namespace toolkit {

class FrameScheduler;
class Surface;

// What a view root needs from the platform that shows it: frames, the view's size and pixel
// ratio, and somewhere to put finished frames. Input goes the other way: the host calls the view
// root's handlers with pointer events, metrics changes and lifecycle changes.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual FrameScheduler& frameScheduler() = 0;
  virtual ViewConfiguration configuration() const = 0;
  // A finished frame at physical resolution, premultiplied; valid only during the call.
  virtual void present(const Surface& frame) = 0;
};

}  // namespace toolkit
