/*
 * Couples the overlay's method channel to the mouse hit tests. The app switches click-through on
 * or off and sends an interactive rectangle in the 300-unit space; while click-through is on, both
 * the top-level window's hit test and the subclassed view's answer HTTRANSPARENT outside that
 * rectangle. Passing the mouse also hands the root window to the input transparency switch, which
 * makes it transparent to input and follows the cursor. The same rectangle is sent to the
 * presented view as its alpha floor region. Attaching subclasses the view and stores this object
 * as a window property, which the static procedure reads back; detaching restores both.
 */
#include "host/overlay_controller.h"

#include <cstdint>

namespace host {

namespace {

// The coordinates are signed 16-bit halves of lparam and go negative on monitors left of or above
// the primary one; the int16_t cast keeps the sign, so 0xFFF6 gives -10.
POINT ScreenPointOf(LPARAM lparam) {
  return POINT{static_cast<std::int16_t>(lparam & 0xFFFF),
               static_cast<std::int16_t>((lparam >> 16) & 0xFFFF)};
}

}  // namespace

OverlayController::OverlayController()
    : input_transparency([this](HWND window, POINT point) {
        // The cursor follower gives input back when this is true: click-through is on and the
        // point lies in the interactive rectangle.
        return click_through_enabled && IsInteractivePoint(window, point);
      }) {}

OverlayController::~OverlayController() {
  if (view_window != nullptr && previous_window_proc != nullptr) {
    DetachFromView();
  }
  overlay_channel.reset();
}

void OverlayController::BindChannel(PimletMessenger* messenger) {
  // The old channel is released before the new one is made, so two channels of the same name never
  // exist at once.
  overlay_channel.reset();
  overlay_channel =
      std::make_unique<win32::MethodChannel>(messenger, kChannelName, kMalformedCallCode);
  overlay_channel->setHandler([this](const codec::MethodCall& call, win32::MethodResult& result) {
    HandleOverlayCall(call, result);
  });
}

void OverlayController::UnbindChannel() {
  if (overlay_channel) {
    overlay_channel->close();
  }
  // Until AttachToPresentation is called again, the alpha floor is no longer sent.
  presented_view = nullptr;
}

void OverlayController::AttachToView(HWND window) {
  // The window already attached is left alone; any other window, null included, first restores the
  // current one.
  if (window == view_window) {
    return;
  }
  DetachFromView();
  if (window == nullptr) {
    return;
  }
  view_window = window;
  // The property is set before the procedure is swapped, because the new procedure finds this
  // object through it.
  SetPropW(window, kOwnerProperty, this);
  previous_window_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OverlayController::ViewSubclassProc)));
}

void OverlayController::DetachFromView() {
  if (view_window != nullptr && previous_window_proc != nullptr) {
    SetWindowLongPtrW(view_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_window_proc));
    RemovePropW(view_window, kOwnerProperty);
  }
  view_window = nullptr;
  previous_window_proc = nullptr;
}

void OverlayController::AttachToPresentation(PimletView* view) {
  presented_view = view;
  PresentAlphaFloor();
}

std::optional<LRESULT> OverlayController::HitTestTopLevel(HWND window, LPARAM lparam) {
  // Nullopt leaves the hit test to the window's usual handling; otherwise interactive points are
  // client area and the rest passes through.
  if (!click_through_enabled) {
    return std::nullopt;
  }
  POINT point = ScreenPointOf(lparam);
  ScreenToClient(window, &point);
  if (IsInteractivePoint(window, point)) {
    return HTCLIENT;
  }
  PassInputThrough(window);
  return HTTRANSPARENT;
}

bool OverlayController::IsInteractivePoint(HWND window, POINT point) const {
  if (!has_interactive_rect) {
    return false;
  }
  RECT client{};
  if (!GetClientRect(window, &client)) {
    // A failed GetClientRect counts as an empty client area, which contains no point.
    client = RECT{};
  }
  const double width = static_cast<double>(client.right - client.left);
  const double height = static_cast<double>(client.bottom - client.top);
  if (width <= 0 || height <= 0) {
    return false;
  }
  // Each axis is scaled by itself: on a 600 x 450 client, point (120, 90) becomes (60, 60) in
  // units.
  const double unit_x = static_cast<double>(point.x) / (width / kOverlayUnitSpace);
  const double unit_y = static_cast<double>(point.y) / (height / kOverlayUnitSpace);
  return interactive_rect.Contains(unit_x, unit_y);
}

LRESULT CALLBACK OverlayController::ViewSubclassProc(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) noexcept {
  auto* self = static_cast<OverlayController*>(GetPropW(window, kOwnerProperty));
  // Without the property or a saved procedure there is nothing to forward to, so the default
  // procedure answers.
  if (self == nullptr || self->previous_window_proc == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_NCHITTEST && self->click_through_enabled) {
    POINT point = ScreenPointOf(lparam);
    ScreenToClient(window, &point);
    if (!self->IsInteractivePoint(window, point)) {
      // The view is a child, so its root window is the one made transparent to input.
      self->PassInputThrough(GetAncestor(window, GA_ROOT));
      return HTTRANSPARENT;
    }
  }
  return CallWindowProcW(self->previous_window_proc, window, message, wparam, lparam);
}

void OverlayController::HandleOverlayCall(const codec::MethodCall& call,
                                          win32::MethodResult& result) {
  if (call.method == "enableClickThrough") {
    click_through_enabled = true;
    result.success();
  } else if (call.method == "disableClickThrough") {
    click_through_enabled = false;
    // Input comes back at once, instead of when the cursor next leaves the window.
    input_transparency.TakeInput();
    result.success();
  } else if (call.method == "showInactive") {
    ShowInactive();
    result.success();
  } else if (call.method == "setInteractiveRect") {
    SetInteractiveRect(call.arguments, result);
  } else {
    result.notImplemented();
  }
}

std::optional<InteractiveRect> OverlayController::StoredInteractiveRect() const {
  if (!has_interactive_rect) {
    return std::nullopt;
  }
  return interactive_rect;
}

void OverlayController::ShowInactive() {
  if (view_window == nullptr) {
    return;
  }
  const HWND root = GetAncestor(view_window, GA_ROOT);
  if (root == nullptr) {
    return;
  }
  ShowWindow(root, SW_SHOWNOACTIVATE);
  // Shows the root without activating it and keeps it above other windows, still without taking
  // focus.
  SetWindowPos(root, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void OverlayController::SetInteractiveRect(const codec::EncodableValue& arguments,
                                           win32::MethodResult& result) {
  const codec::EncodableMap* map = arguments.asMap();
  if (map == nullptr) {
    result.error("bad_args", "setInteractiveRect requires a map");
    return;
  }
  const std::optional<double> left = ReadNumberArg(*map, "left");
  const std::optional<double> top = ReadNumberArg(*map, "top");
  const std::optional<double> width = ReadNumberArg(*map, "width");
  const std::optional<double> height = ReadNumberArg(*map, "height");
  // All four numbers are required; with any missing, the stored rectangle stays as it was.
  if (!left || !top || !width || !height) {
    result.error("bad_args", "setInteractiveRect requires left/top/width/height");
    return;
  }
  // The values are stored as given; an empty or inverted rectangle makes every point pass through
  // while click-through is on.
  interactive_rect = InteractiveRect{*left, *top, *width, *height};
  has_interactive_rect = true;
  PresentAlphaFloor();
  result.success();
}

void OverlayController::PresentAlphaFloor() {
  // Nothing is sent until both a view and a rectangle exist; whichever arrives second triggers the
  // send.
  if (presented_view == nullptr || !has_interactive_rect) {
    return;
  }
  PimletAlphaFloorRegion region{};
  region.struct_size = sizeof(region);
  region.left = interactive_rect.left;
  region.top = interactive_rect.top;
  region.width = interactive_rect.width;
  region.height = interactive_rect.height;
  // The region is given in the same unit space the hit tests use.
  region.space_width = kOverlayUnitSpace;
  region.space_height = kOverlayUnitSpace;
  PimletViewSetAlphaFloorRegion(presented_view, &region);
}

void OverlayController::PassInputThrough(HWND window) {
  input_transparency.PassInputThrough(window);
}

// A missing key gives nullopt; otherwise the value's own number conversion decides the result.
std::optional<double> ReadNumberArg(const codec::EncodableMap& arguments, const std::string& key) {
  const auto found = arguments.find(codec::EncodableValue(key));
  if (found == arguments.end()) {
    return std::nullopt;
  }
  return found->second.asNumber();
}

}  // namespace host
