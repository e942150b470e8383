#pragma once

#include "toolkit/widgets/framework/app_lifecycle_state.h"

namespace toolkit {

// Told about every change of the application's lifecycle state.
class AppLifecycleObserver {
 public:
  virtual ~AppLifecycleObserver() = default;
  virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;
};

}  // namespace toolkit
