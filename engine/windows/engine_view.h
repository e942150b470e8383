#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "engine/app_abi.h"
#include "engine/windows/engine_window.h"
#include "engine/windows/frame_presenter.h"
#include "engine/windows/pointer_tracker.h"

namespace engine {

// The engine's view: the child window that takes input and focus, how frames are shown in it,
// and what it reports to the engine: its metrics (client size in physical pixels, the device
// pixel ratio from its DPI) and pointer events in logical pixels.
class EngineView {
 public:
  struct Delegate {
    std::function<void(const PimletWindowMetrics& metrics)> metricsChanged;
    std::function<void(PimletPointerPhase phase, double x, double y)> pointer;
  };

  // Null when the window cannot be made.
  static std::unique_ptr<EngineView> create(int width, int height, Delegate delegate);
  EngineView(const EngineView&) = delete;
  EngineView& operator=(const EngineView&) = delete;
  ~EngineView();

  HWND window() const { return _window->handle(); }
  // The top-level window that holds the view once the host has placed it; null before.
  HWND topLevelWindow() const;
  FramePresenter& presenter() { return *_presenter; }
  PointerTracker& pointer() { return *_pointer; }
  PimletWindowMetrics metrics() const;
  // The top-level window moved to another display or changed its DPI.
  void refreshMetrics();

 private:
  explicit EngineView(Delegate delegate) : _delegate(std::move(delegate)) {}
  std::optional<LRESULT> handle(UINT message, WPARAM wparam, LPARAM lparam);
  double devicePixelRatio() const;

  Delegate _delegate;
  std::unique_ptr<EngineWindow> _window;
  std::unique_ptr<FramePresenter> _presenter;
  std::unique_ptr<PointerTracker> _pointer;
};

}  // namespace engine
