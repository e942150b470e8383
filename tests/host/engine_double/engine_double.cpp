/*
 * A double for the engine's C interface: the exported Pimlet* functions build and tear down a view
 * controller and log each call into a global Journal, while a global Script, set through Reset and
 * the setter functions, decides how the double answers. Record, Deliver and PresentFrame reach the
 * engine through live_controller. The view is a message-only window whose procedure turns a posted
 * render message into a presented frame, which runs and clears the one-shot next-frame callback.
 * Deliver plays a message into a channel handler and returns its answer.
 */
#include "tests/host/engine_double/engine_double.h"

#include <map>
#include <memory>
#include <utility>

#include "win32/window_class.h"

// Collects a handler's answer for Deliver; answered stays false until PimletMessengerSendResponse
// fills bytes, and a second response is refused.
struct PimletMessageResponse {
  bool answered = false;
  std::vector<std::uint8_t> bytes;
};

struct PimletMessenger {
  struct Handler {
    PimletMessageCallback callback = nullptr;
    void* user_data = nullptr;
  };
  std::map<std::string, Handler> handlers;
};

struct PimletPluginRegistrar {
  std::string name;
  PimletMessenger* messenger = nullptr;
  PimletView* view = nullptr;
};

struct PimletView {
  HWND window = nullptr;
};

// Registrars are made on the first request for a plugin name and live as long as the engine;
// next_frame holds at most one pending callback.
struct PimletEngineHandle {
  PimletMessenger messenger;
  std::map<std::string, std::unique_ptr<PimletPluginRegistrar>> registrars;
  PimletVoidCallback next_frame = nullptr;
  void* next_frame_user_data = nullptr;
};

// Both members stay empty when the script makes view creation fail, which the accessors and
// helpers below check for.
struct PimletViewController {
  std::unique_ptr<PimletEngineHandle> engine;
  std::unique_ptr<PimletView> view;
};

namespace engine_double {

namespace {

constexpr UINT kRenderFrameMessage = WM_APP + 1;
constexpr const wchar_t* kViewClassName = L"PIMLET_ENGINE_DOUBLE_VIEW";

struct Script {
  UINT monitor_dpi = 96;
  bool view_creation_fails = false;
  std::map<UINT, LRESULT> handled_top_level_messages;
  bool close_after_first_frame = false;
};

Journal journal;
Script script;
// Set by each create and cleared only when that same controller is destroyed, so destroying an
// older controller leaves a newer one live.
PimletViewController* live_controller = nullptr;

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  journal.view_messages.push_back(message);
  // A render message presents a frame; with close_after_first_frame the view's root ancestor is
  // then posted WM_CLOSE so the test's message loop can end.
  if (message == kRenderFrameMessage) {
    PresentFrame();
    if (script.close_after_first_frame) {
      PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
    }
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND CreateViewWindow(int width, int height) {
  win32::registerWindowClass(kViewClassName, ViewWindowProc);
  // Created under HWND_MESSAGE, so its parent stays the message-only parent until something calls
  // SetParent; Record captures the parent at each call.
  return CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                         HWND_MESSAGE, nullptr, win32::thisModule(), nullptr);
}

std::wstring Wide(const wchar_t* text) {
  return text == nullptr ? std::wstring() : std::wstring(text);
}

// Stores the call with its subject and, while a live view window exists, that window's parent and
// whether its GWLP_WNDPROC differs from ViewWindowProc, so tests can tell by which call the view
// was reparented or subclassed.
void Record(EngineCall call, std::string subject = {}) {
  RecordedCall recorded{call, std::move(subject)};
  const HWND view =
      live_controller != nullptr && live_controller->view ? live_controller->view->window : nullptr;
  if (view != nullptr) {
    recorded.view_parent = GetAncestor(view, GA_PARENT);
    recorded.view_subclassed =
        GetWindowLongPtrW(view, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&ViewWindowProc);
  }
  journal.calls.push_back(std::move(recorded));
}

}  // namespace

// Clears journal and script but not live_controller, so a controller never destroyed stays
// reachable.
void Reset() {
  journal = Journal{};
  script = Script{};
}

const Journal& Recorded() {
  return journal;
}

void SetMonitorDpi(UINT dpi) {
  script.monitor_dpi = dpi;
}

void SetViewCreationFails(bool fails) {
  script.view_creation_fails = fails;
}

void HandleTopLevelMessage(UINT message, LRESULT result) {
  script.handled_top_level_messages[message] = result;
}

void CloseWindowAfterFirstFrame() {
  script.close_after_first_frame = true;
}

HWND ViewWindow() {
  return live_controller != nullptr && live_controller->view ? live_controller->view->window
                                                             : nullptr;
}

bool HasChannelHandler(const std::string& channel) {
  return live_controller != nullptr && live_controller->engine &&
         live_controller->engine->messenger.handlers.count(channel) != 0;
}

std::optional<std::vector<std::uint8_t>> Deliver(const std::string& channel,
                                                 const std::vector<std::uint8_t>& message) {
  // No handler means no answer; a handler that returns without calling PimletMessengerSendResponse
  // also gives nullopt.
  if (!HasChannelHandler(channel)) {
    return std::nullopt;
  }
  // Copied before the call so a handler that clears or replaces its own channel does not leave
  // this pointing into an erased map entry.
  const PimletMessenger::Handler handler = live_controller->engine->messenger.handlers[channel];
  PimletMessageResponse response;
  handler.callback(handler.user_data, channel.c_str(), message.data(), message.size(), &response);
  if (!response.answered) {
    return std::nullopt;
  }
  return response.bytes;
}

bool HasNextFrameCallback() {
  return live_controller != nullptr && live_controller->engine &&
         live_controller->engine->next_frame != nullptr;
}

void PresentFrame() {
  if (!HasNextFrameCallback()) {
    return;
  }
  PimletEngineHandle& engine = *live_controller->engine;
  // Taken and cleared before it runs, so a callback that sets a new next-frame callback keeps it
  // for the following frame; a second PresentFrame without one does nothing.
  const PimletVoidCallback callback = engine.next_frame;
  engine.next_frame = nullptr;
  ++journal.frames_presented;
  callback(engine.next_frame_user_data);
}

}  // namespace engine_double

using engine_double::EngineCall;
using engine_double::journal;
using engine_double::live_controller;
using engine_double::Record;
using engine_double::script;

extern "C" {

PimletViewController* PimletViewControllerCreate(int32_t width, int32_t height,
                                                 const PimletEngineProject* project) noexcept {
  engine_double::CreatedViewController created;
  created.width = width;
  created.height = height;
  created.assets_path = engine_double::Wide(project->assets_path);
  created.icu_data_path = engine_double::Wide(project->icu_data_path);
  created.app_library_path = engine_double::Wide(project->app_library_path);
  created.entry_point = project->entry_point == nullptr ? "" : project->entry_point;
  for (int32_t index = 0; index < project->entry_point_argument_count; ++index) {
    created.entry_point_arguments.emplace_back(project->entry_point_arguments[index]);
  }
  created.engine_options[0] = project->engine_options[0];
  created.engine_options[1] = project->engine_options[1];
  // Every create is recorded here, even when the script makes view creation fail.
  journal.created.push_back(created);

  auto* controller = new PimletViewController();
  // With view_creation_fails the controller comes back with no engine and no view, so GetEngine
  // and GetView then return null.
  if (!script.view_creation_fails) {
    controller->engine = std::make_unique<PimletEngineHandle>();
    controller->view = std::make_unique<PimletView>();
    controller->view->window = engine_double::CreateViewWindow(width, height);
  }
  live_controller = controller;
  Record(EngineCall::create_view_controller);
  return controller;
}

void PimletViewControllerDestroy(PimletViewController* controller) noexcept {
  if (controller == nullptr) {
    return;
  }
  ++journal.destroyed;
  Record(EngineCall::destroy_view_controller);
  // The record above is taken while the view still exists, so it carries the view's parent; the
  // window goes before the controller.
  if (controller->view && controller->view->window != nullptr) {
    DestroyWindow(controller->view->window);
  }
  if (live_controller == controller) {
    live_controller = nullptr;
  }
  delete controller;
}

PimletEngineHandle* PimletViewControllerGetEngine(PimletViewController* controller) noexcept {
  return controller != nullptr ? controller->engine.get() : nullptr;
}

PimletView* PimletViewControllerGetView(PimletViewController* controller) noexcept {
  return controller != nullptr ? controller->view.get() : nullptr;
}

// Records every message but claims only those set by HandleTopLevelMessage, writing the scripted
// result; returning 0 leaves result untouched and the message to the host.
int32_t PimletViewControllerHandleTopLevelWindowProc(PimletViewController* /*controller*/,
                                                     HWND /*window*/, UINT message,
                                                     WPARAM /*wparam*/, LPARAM /*lparam*/,
                                                     LRESULT* result) noexcept {
  journal.top_level_messages.push_back(message);
  const auto handled = script.handled_top_level_messages.find(message);
  if (handled == script.handled_top_level_messages.end()) {
    return 0;
  }
  *result = handled->second;
  return 1;
}

void PimletViewControllerForceRedraw(PimletViewController* controller) noexcept {
  ++journal.redraws;
  Record(EngineCall::force_redraw);
  // Only with close_after_first_frame does a redraw post the render message; otherwise frames come
  // only from calling PresentFrame directly.
  if (script.close_after_first_frame && controller != nullptr && controller->view) {
    PostMessageW(controller->view->window, engine_double::kRenderFrameMessage, 0, 0);
  }
}

HWND PimletViewGetWindow(PimletView* view) noexcept {
  return view != nullptr ? view->window : nullptr;
}

void PimletViewSetTransparentPresentation(PimletView* /*view*/, int32_t /*enabled*/) noexcept {}

void PimletViewSetAlphaFloorRegion(PimletView* /*view*/,
                                   const PimletAlphaFloorRegion* region) noexcept {
  if (region == nullptr) {
    journal.alpha_floor_regions.emplace_back(std::nullopt);
  } else {
    journal.alpha_floor_regions.emplace_back(*region);
  }
}

PimletMessenger* PimletEngineGetMessenger(PimletEngineHandle* engine) noexcept {
  return engine != nullptr ? &engine->messenger : nullptr;
}

PimletPluginRegistrar* PimletEngineGetPluginRegistrar(PimletEngineHandle* engine,
                                                      const char* plugin_name) noexcept {
  Record(EngineCall::get_plugin_registrar, plugin_name);
  // operator[] adds an empty entry for a new name, filled once here; later calls with that name
  // return the same registrar, whose view is the live controller's at the first request.
  std::unique_ptr<PimletPluginRegistrar>& registrar = engine->registrars[plugin_name];
  if (!registrar) {
    registrar = std::make_unique<PimletPluginRegistrar>();
    registrar->name = plugin_name;
    registrar->messenger = &engine->messenger;
    registrar->view = live_controller != nullptr ? live_controller->view.get() : nullptr;
  }
  return registrar.get();
}

void PimletEngineReloadSystemFonts(PimletEngineHandle* /*engine*/) noexcept {
  ++journal.font_reloads;
}

void PimletEngineSetNextFrameCallback(PimletEngineHandle* engine, PimletVoidCallback callback,
                                      void* user_data) noexcept {
  Record(EngineCall::set_next_frame_callback);
  engine->next_frame = callback;
  engine->next_frame_user_data = user_data;
}

UINT PimletGetDpiForMonitor(HMONITOR /*monitor*/) noexcept {
  ++journal.dpi_queries;
  return script.monitor_dpi;
}

void PimletEngineResyncOutputStreams(void) noexcept {
  ++journal.stream_resyncs;
}

void PimletMessengerSetCallback(PimletMessenger* messenger, const char* channel,
                                PimletMessageCallback callback, void* user_data) noexcept {
  // A null callback removes the channel's handler, after which Deliver answers nullopt for it.
  if (callback == nullptr) {
    Record(EngineCall::clear_channel_handler, channel);
    messenger->handlers.erase(channel);
    return;
  }
  Record(EngineCall::set_channel_handler, channel);
  messenger->handlers[channel] = PimletMessenger::Handler{callback, user_data};
}

int32_t PimletMessengerSendResponse(PimletMessenger* /*messenger*/, PimletMessageResponse* response,
                                    const uint8_t* data, size_t size) noexcept {
  // Only the first answer counts: 0 for a null or already answered response, 1 otherwise.
  if (response == nullptr || response->answered) {
    return 0;
  }
  response->answered = true;
  response->bytes.assign(data, data + size);
  return 1;
}

int32_t PimletMessengerSend(PimletMessenger* /*messenger*/, const char* /*channel*/,
                            const uint8_t* /*data*/, size_t /*size*/,
                            PimletBinaryReplyCallback /*reply*/, void* /*user_data*/) noexcept {
  // Every send from the host gets 0 and its reply callback is never called.
  return 0;
}

PimletMessenger* PimletPluginRegistrarGetMessenger(PimletPluginRegistrar* registrar) noexcept {
  Record(EngineCall::registrar_messenger, registrar->name);
  return registrar->messenger;
}

PimletView* PimletPluginRegistrarGetView(PimletPluginRegistrar* registrar) noexcept {
  Record(EngineCall::registrar_view, registrar->name);
  return registrar->view;
}

void PimletPluginRegistrarRegisterTopLevelWindowProcDelegate(PimletPluginRegistrar* registrar,
                                                             PimletWindowProcDelegate /*delegate*/,
                                                             void* /*user_data*/) noexcept {
  Record(EngineCall::registrar_window_proc_delegate, registrar->name);
}

void PimletPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    PimletPluginRegistrar* /*registrar*/, PimletWindowProcDelegate /*delegate*/,
    void* /*user_data*/) noexcept {}

void PimletPluginRegistrarSetDestructionCallback(PimletPluginRegistrar* registrar,
                                                 PimletVoidCallback /*callback*/,
                                                 void* /*user_data*/) noexcept {
  Record(EngineCall::registrar_destruction_callback, registrar->name);
}

}  // extern "C"
