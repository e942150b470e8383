#pragma once

#include <windows.h>

#include "engine/engine.h"
#include "host/owned_view_controller.h"

namespace host_testing {

// A view controller of the engine double whose view window fills a hidden top-level test
// window, as the main window holds the real engine's view.
class DoubleEngineView {
 public:
  DoubleEngineView(int width, int height);
  ~DoubleEngineView();
  DoubleEngineView(const DoubleEngineView&) = delete;
  DoubleEngineView& operator=(const DoubleEngineView&) = delete;

  HWND TopLevel() const { return top_level; }
  HWND ViewWindow() const;
  PimletView* View() const;
  PimletEngineHandle* Engine() const;
  PimletMessenger* Messenger() const;

 private:
  HWND top_level = nullptr;
  host::OwnedViewController controller;
};

}  // namespace host_testing
