/*
 * Builds the view on an EngineWindow whose handler is handle(), then adds a FramePresenter and a
 * PointerTracker on that window. Size and DPI changes mark the presenter stale and report fresh
 * metrics, and WM_PAINT draws through the presenter. Pointer positions are divided by DPI/96
 * before they reach the delegate.
 */
#include "engine/windows/engine_view.h"

namespace engine {

std::unique_ptr<EngineView> EngineView::create(int width, int height, Delegate delegate) {
  std::unique_ptr<EngineView> view(new EngineView(std::move(delegate)));
  // The window handler and the tracker's callback capture this raw pointer. The destructor takes
  // both down before the view goes.
  EngineView* self = view.get();
  view->_window = EngineWindow::create(EngineWindow::Kind::view, width, height,
                                       [self](UINT message, WPARAM wparam, LPARAM lparam) {
                                         return self->handle(message, wparam, lparam);
                                       });
  if (!view->_window) {
    return nullptr;
  }
  view->_presenter = std::make_unique<FramePresenter>(view->window());
  view->_pointer =
      std::make_unique<PointerTracker>(view->window(), [self](PimletPointerPhase phase, POINT at) {
        // At 144 DPI the ratio is 1.5, so a pointer at physical (300, 150) reaches the delegate as
        // (200, 100).
        const double ratio = self->devicePixelRatio();
        self->_delegate.pointer(phase, at.x / ratio, at.y / ratio);
      });
  return view;
}

EngineView::~EngineView() {
  // The tracker and the presenter act on the window, so they go first.
  _pointer.reset();
  _presenter.reset();
  _window.reset();
}

HWND EngineView::topLevelWindow() const {
  HWND root = GetAncestor(window(), GA_ROOT);
  return root != window() ? root : nullptr;
}

double EngineView::devicePixelRatio() const {
  const UINT dpi = GetDpiForWindow(window());
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

PimletWindowMetrics EngineView::metrics() const {
  RECT client{};
  GetClientRect(window(), &client);
  PimletWindowMetrics metrics{};
  metrics.struct_size = sizeof(metrics);
  metrics.physical_width = client.right - client.left;
  metrics.physical_height = client.bottom - client.top;
  metrics.device_pixel_ratio = devicePixelRatio();
  return metrics;
}

void EngineView::refreshMetrics() {
  _delegate.metricsChanged(metrics());
}

std::optional<LRESULT> EngineView::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  // The presenter and the tracker are made only after the window, so messages that arrive while it
  // is being created find them null, hence the checks.
  if (_pointer && _pointer->handleViewMessage(message, wparam, lparam)) {
    return 0;
  }
  switch (message) {
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
      if (_presenter) {
        _presenter->invalidate();
        refreshMetrics();
      }
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased keeps the default erase from painting over the view
      // before WM_PAINT.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (HDC target = BeginPaint(window(), &paint)) {
        if (_presenter) {
          _presenter->paint(target, paint.rcPaint);
        }
        EndPaint(window(), &paint);
      }
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine
