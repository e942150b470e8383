#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "codec/encodable_value.h"
#include "codec/standard_codec.h"
#include "engine/engine.h"
#include "host/input_transparency_switch.h"
#include "host/interactive_rect.h"
#include "win32/method_channel.h"
#include "win32/method_result.h"

namespace host {

// Serves the overlay channel: click-through outside one interactive rectangle, and showing the
// window without activating it. Answers the hit tests of the top-level window and, through a
// subclass, of the engine's view window.
class OverlayController {
 public:
  static constexpr const char* kChannelName = "pimlet/overlay";
  static constexpr const wchar_t* kOwnerProperty = L"PimletOverlayOwner";
  // The error code of a call that is not in the standard method encoding.
  static constexpr const char* kMalformedCallCode = "malformed_call";

  OverlayController();
  ~OverlayController();
  OverlayController(const OverlayController&) = delete;
  OverlayController& operator=(const OverlayController&) = delete;

  // Serves "pimlet/overlay" on `messenger`, replacing a channel served before.
  void BindChannel(PimletMessenger* messenger);
  // Stops serving and lets go of the messenger, before the engine that owns it shuts down.
  void UnbindChannel();
  // Subclasses the engine's view window for hit testing.
  void AttachToView(HWND window);
  void DetachFromView();
  // Where the interactive rectangle's fully transparent pixels are presented with the least alpha,
  // so that the window takes the mouse on them; null forgets the view.
  void AttachToPresentation(PimletView* view);

  // The answer to a top-level WM_NCHITTEST while click-through is on; none while it is off.
  std::optional<LRESULT> HitTestTopLevel(HWND window, LPARAM lparam);
  // Whether a point in the client coordinates of `window` lies in the interactive rectangle.
  bool IsInteractivePoint(HWND window, POINT point) const;
  // Serves one call of the channel, answering `result` exactly once.
  void HandleOverlayCall(const codec::MethodCall& call, win32::MethodResult& result);

  static LRESULT CALLBACK ViewSubclassProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) noexcept;

  bool ClickThroughEnabled() const { return click_through_enabled; }
  std::optional<InteractiveRect> StoredInteractiveRect() const;
  const InputTransparencySwitch& InputTransparency() const { return input_transparency; }

 private:
  void ShowInactive();
  void SetInteractiveRect(const codec::EncodableValue& arguments, win32::MethodResult& result);
  void PresentAlphaFloor();
  // A hit test let the mouse through `window`: let it through to other programs as well.
  void PassInputThrough(HWND window);

  bool click_through_enabled = false;
  bool has_interactive_rect = false;
  InteractiveRect interactive_rect;
  HWND view_window = nullptr;
  WNDPROC previous_window_proc = nullptr;
  std::unique_ptr<win32::MethodChannel> overlay_channel;
  PimletView* presented_view = nullptr;
  InputTransparencySwitch input_transparency;
};

// A number under `key` of an argument map, as a 64-bit float: a float as it is, a 32- or 64-bit
// integer converted; none when the key is missing or holds anything else.
std::optional<double> ReadNumberArg(const codec::EncodableMap& arguments, const std::string& key);

}  // namespace host
