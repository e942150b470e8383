// The C interface of engine.dll. Every function catches what the engine's C++ could throw (only
// memory exhaustion in practice) and answers as it would for a null argument.
#include <cstdio>
#include <ios>
#include <memory>

#include "engine/common/guarded.h"
#include "engine/engine.h"
#include "engine/windows/windows_engine.h"
#include "win32/debug_console.h"

using engine::EngineView;
using engine::guarded;
using engine::NativeMessenger;
using engine::PluginRegistrar;
using engine::WindowsEngine;

// Handed to the host as an opaque handle. engine stays null when start was refused, and every
// accessor below then answers as it would for a null controller.
struct PimletViewController {
  std::unique_ptr<WindowsEngine> engine;
};

namespace {

// Each handle is the internal object's own address under a C name. It stays valid only while that
// object lives, which for the engine, its view and its messenger means until the controller is
// destroyed.
WindowsEngine* engineOf(PimletEngineHandle* handle) {
  return reinterpret_cast<WindowsEngine*>(handle);
}
EngineView* viewOf(PimletView* handle) {
  return reinterpret_cast<EngineView*>(handle);
}
NativeMessenger* messengerOf(PimletMessenger* handle) {
  return reinterpret_cast<NativeMessenger*>(handle);
}
PluginRegistrar* registrarOf(PimletPluginRegistrar* handle) {
  return reinterpret_cast<PluginRegistrar*>(handle);
}

}  // namespace

extern "C" {

PimletViewController* PimletViewControllerCreate(int32_t width, int32_t height,
                                                 const PimletEngineProject* project) noexcept {
  // The second argument of guarded is the answer when the lambda throws, so an allocation failure
  // here yields a null controller.
  return guarded(
      [&]() -> PimletViewController* {
        auto controller = std::make_unique<PimletViewController>();
        // Bad arguments still yield a controller, just one without an engine. A width or height of
        // 0 passes the check and goes on to start, and whatever start returns is kept.
        if (project == nullptr) {
          win32::writeDebugLine("Engine: cannot start without a project");
        } else if (width < 0 || height < 0) {
          win32::writeDebugLine("Engine: cannot make a view of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels");
        } else {
          controller->engine = WindowsEngine::start(width, height, *project);
        }
        // Ownership passes to the host, which returns it through PimletViewControllerDestroy.
        return controller.release();
      },
      static_cast<PimletViewController*>(nullptr));
}

void PimletViewControllerDestroy(PimletViewController* controller) noexcept {
  if (controller == nullptr) {
    return;
  }
  guarded([&] {
    // Out of the controller first: messages the host hands on while the engine goes (its view's
    // destruction notifies the host's window) find no engine.
    std::unique_ptr<WindowsEngine> engine = std::move(controller->engine);
    engine.reset();
  });
  // The controller is freed even when tearing the engine down threw.
  delete controller;
}

PimletEngineHandle* PimletViewControllerGetEngine(PimletViewController* controller) noexcept {
  if (controller == nullptr || !controller->engine) {
    return nullptr;
  }
  return reinterpret_cast<PimletEngineHandle*>(controller->engine.get());
}

PimletView* PimletViewControllerGetView(PimletViewController* controller) noexcept {
  if (controller == nullptr || !controller->engine) {
    return nullptr;
  }
  return reinterpret_cast<PimletView*>(&controller->engine->view());
}

int32_t PimletViewControllerHandleTopLevelWindowProc(PimletViewController* controller, HWND window,
                                                     UINT message, WPARAM wparam, LPARAM lparam,
                                                     LRESULT* result) noexcept {
  if (controller == nullptr || !controller->engine) {
    return 0;
  }
  return guarded(
      [&]() -> int32_t {
        const std::optional<LRESULT> handled =
            controller->engine->handleTopLevelMessage(window, message, wparam, lparam);
        // 0 leaves the message to the host's own processing, which is also the answer when there
        // is no engine or the call throws. 1 means the engine consumed it, and *result holds its
        // answer when result is given.
        if (!handled) {
          return 0;
        }
        if (result != nullptr) {
          *result = *handled;
        }
        return 1;
      },
      int32_t{0});
}

void PimletViewControllerForceRedraw(PimletViewController* controller) noexcept {
  if (controller != nullptr && controller->engine) {
    guarded([&] { controller->engine->forceRedraw(); });
  }
}

HWND PimletViewGetWindow(PimletView* view) noexcept {
  return view != nullptr ? viewOf(view)->window() : nullptr;
}

void PimletViewSetTransparentPresentation(PimletView* view, int32_t enabled) noexcept {
  if (view != nullptr) {
    // Any nonzero value turns transparent presentation on.
    guarded([&] { viewOf(view)->presenter().setTransparent(enabled != 0); });
  }
}

void PimletViewSetAlphaFloorRegion(PimletView* view,
                                   const PimletAlphaFloorRegion* region) noexcept {
  if (view != nullptr) {
    // The region pointer goes to the presenter as is, and null clears the floor.
    guarded([&] { viewOf(view)->presenter().setAlphaFloor(region); });
  }
}

PimletMessenger* PimletEngineGetMessenger(PimletEngineHandle* engine) noexcept {
  if (engine == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<PimletMessenger*>(&engineOf(engine)->messenger());
}

PimletPluginRegistrar* PimletEngineGetPluginRegistrar(PimletEngineHandle* engine,
                                                      const char* plugin_name) noexcept {
  if (engine == nullptr || plugin_name == nullptr) {
    return nullptr;
  }
  return guarded(
      [&] {
        // A throw from the registrar lookup yields null, the same answer as a null name or engine.
        return reinterpret_cast<PimletPluginRegistrar*>(&engineOf(engine)->registrar(plugin_name));
      },
      static_cast<PimletPluginRegistrar*>(nullptr));
}

void PimletEngineReloadSystemFonts(PimletEngineHandle*) noexcept {
  // The app draws its text with the font files of its own assets; no system font is cached.
}

void PimletEngineSetNextFrameCallback(PimletEngineHandle* engine, PimletVoidCallback callback,
                                      void* user_data) noexcept {
  if (engine != nullptr) {
    // Passed straight to the engine; with a null engine the callback is dropped.
    engineOf(engine)->setNextFrameCallback(callback, user_data);
  }
}

// Asks shcore.dll for the monitor's effective DPI, loading the library on each call and freeing it
// afterwards. The answer is 96 when the library, its function or the monitor is missing, when the
// call fails, or when it reports 0. Only the horizontal value is used: a monitor reporting 144 x
// 144 gives 144, which is 1.5 times 96.
UINT PimletGetDpiForMonitor(HMONITOR monitor) noexcept {
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int effectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  HMODULE shcore = LoadLibraryW(L"shcore.dll");
  if (shcore == nullptr) {
    return 96;
  }
  UINT dpi = 96;
  // The cast goes through void* to turn the FARPROC from GetProcAddress into the exact function
  // type.
  auto function = reinterpret_cast<GetDpiForMonitorFunction>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT x = 0;
  UINT y = 0;
  if (function != nullptr && monitor != nullptr &&
      SUCCEEDED(function(monitor, effectiveDpi, &x, &y)) && x > 0) {
    dpi = x;
  }
  FreeLibrary(shcore);
  return dpi;
}

void PimletEngineResyncOutputStreams(void) noexcept {
  // The engine's lines go to the standard error handle of the moment (win32/debug_console.cpp), so
  // only the buffered C and C++ streams of this library need to catch up.
  guarded([] {
    // fflush(nullptr) flushes every open C output stream, and sync_with_stdio(true) brings the C++
    // standard streams back in step with C stdio.
    std::fflush(nullptr);
    std::ios::sync_with_stdio(true);
  });
}

void PimletMessengerSetCallback(PimletMessenger* messenger, const char* channel,
                                PimletMessageCallback callback, void* user_data) noexcept {
  if (messenger != nullptr) {
    // NativeMessenger::setCallback deals with a null channel or callback.
    guarded([&] { messengerOf(messenger)->setCallback(channel, callback, user_data); });
  }
}

int32_t PimletMessengerSendResponse(PimletMessenger* messenger, PimletMessageResponse* response,
                                    const uint8_t* data, size_t size) noexcept {
  if (messenger == nullptr) {
    return 0;
  }
  // The messenger's bool becomes 1 or 0, and a throw gives 0, the same as a failed send.
  return guarded([&] { return messengerOf(messenger)->sendResponse(response, data, size) ? 1 : 0; },
                 0);
}

int32_t PimletMessengerSend(PimletMessenger* messenger, const char* channel, const uint8_t* data,
                            size_t size, PimletBinaryReplyCallback reply,
                            void* user_data) noexcept {
  if (messenger == nullptr) {
    return 0;
  }
  return guarded(
      [&] { return messengerOf(messenger)->send(channel, data, size, reply, user_data) ? 1 : 0; },
      0);
}

PimletMessenger* PimletPluginRegistrarGetMessenger(PimletPluginRegistrar* registrar) noexcept {
  if (registrar == nullptr) {
    return nullptr;
  }
  // A registrar's messenger is its engine's, the same one PimletEngineGetMessenger returns for
  // that engine.
  return reinterpret_cast<PimletMessenger*>(&registrarOf(registrar)->engine().messenger());
}

PimletView* PimletPluginRegistrarGetView(PimletPluginRegistrar* registrar) noexcept {
  if (registrar == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<PimletView*>(&registrarOf(registrar)->engine().view());
}

void PimletPluginRegistrarRegisterTopLevelWindowProcDelegate(PimletPluginRegistrar* registrar,
                                                             PimletWindowProcDelegate delegate,
                                                             void* user_data) noexcept {
  if (registrar != nullptr) {
    guarded([&] {
      PluginRegistrar& target = *registrarOf(registrar);
      // The engine receives the registrar together with the delegate and user data; unregistering
      // passes the same three.
      target.engine().registerDelegate(target, delegate, user_data);
    });
  }
}

void PimletPluginRegistrarUnregisterTopLevelWindowProcDelegate(PimletPluginRegistrar* registrar,
                                                               PimletWindowProcDelegate delegate,
                                                               void* user_data) noexcept {
  if (registrar != nullptr) {
    guarded([&] {
      PluginRegistrar& target = *registrarOf(registrar);
      target.engine().unregisterDelegate(target, delegate, user_data);
    });
  }
}

void PimletPluginRegistrarSetDestructionCallback(PimletPluginRegistrar* registrar,
                                                 PimletVoidCallback callback,
                                                 void* user_data) noexcept {
  if (registrar != nullptr) {
    registrarOf(registrar)->setDestructionCallback(callback, user_data);
  }
}

}  // extern "C"
