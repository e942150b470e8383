#pragma once

// A test double of the engine's library (engine.h), built as a DLL of its own so that the host's
// code, which imports the engine's functions, links against it unchanged. It records what the host
// asks of it and lets a test play the app's and the engine's part.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

#if defined(PIMLET_ENGINE_DOUBLE_BUILDING)
#define PIMLET_ENGINE_DOUBLE_API __declspec(dllexport)
#else
#define PIMLET_ENGINE_DOUBLE_API __declspec(dllimport)
#endif

namespace engine_double {

// A view controller the host created, with the project it gave.
struct CreatedViewController {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::wstring assets_path;
  std::wstring icu_data_path;
  std::wstring app_library_path;
  std::string entry_point;
  std::vector<std::string> entry_point_arguments;
  std::int32_t engine_options[2] = {0, 0};
};

// The calls into the engine that the journal keeps in order.
enum class EngineCall {
  create_view_controller,
  destroy_view_controller,
  get_plugin_registrar,  // subject: the plug-in name asked for
  // A registrar in use (subject: the plug-in name it was made for): its messenger or view asked
  // for, a top-level message delegate or a destruction callback given to it.
  registrar_messenger,
  registrar_view,
  registrar_window_proc_delegate,
  registrar_destruction_callback,
  set_channel_handler,    // subject: the channel
  clear_channel_handler,  // subject: the channel
  set_next_frame_callback,
  force_redraw,
};

// One call, with what the live view window looked like when it came.
struct RecordedCall {
  EngineCall call;
  std::string subject;
  HWND view_parent = nullptr;    // the view window's parent; null without a view
  bool view_subclassed = false;  // the view window's procedure is no longer the engine's own
};

struct Journal {
  std::vector<CreatedViewController> created;
  std::vector<RecordedCall> calls;
  int destroyed = 0;
  int redraws = 0;
  int frames_presented = 0;
  int font_reloads = 0;
  int stream_resyncs = 0;
  // Messages handed to the view controller as top-level messages, and messages that reached the
  // view window's own procedure.
  std::vector<UINT> top_level_messages;
  std::vector<UINT> view_messages;
  std::vector<std::optional<PimletAlphaFloorRegion>> alpha_floor_regions;
  int dpi_queries = 0;
};

// Forgets the journal and every scripted behaviour; destroys nothing.
PIMLET_ENGINE_DOUBLE_API void Reset();
PIMLET_ENGINE_DOUBLE_API const Journal& Recorded();

// The DPI every monitor reports (96 until set).
PIMLET_ENGINE_DOUBLE_API void SetMonitorDpi(UINT dpi);
// View controllers made from now on have no engine and no view.
PIMLET_ENGINE_DOUBLE_API void SetViewCreationFails(bool fails);
// The engine handles top-level `message` itself, answering `result`.
PIMLET_ENGINE_DOUBLE_API void HandleTopLevelMessage(UINT message, LRESULT result);
// After each forced redraw the engine renders a frame from the message loop, as the real one
// does, and then the app closes the window.
PIMLET_ENGINE_DOUBLE_API void CloseWindowAfterFirstFrame();

// The view window of the live view controller; null when there is none.
PIMLET_ENGINE_DOUBLE_API HWND ViewWindow();
PIMLET_ENGINE_DOUBLE_API bool HasChannelHandler(const std::string& channel);
// Sends `message` on `channel` as the app does and gives the reply's bytes; none when the handler
// did not answer during the call.
PIMLET_ENGINE_DOUBLE_API std::optional<std::vector<std::uint8_t>> Deliver(
    const std::string& channel, const std::vector<std::uint8_t>& message);
PIMLET_ENGINE_DOUBLE_API bool HasNextFrameCallback();
// Runs the next-frame callback, if one is set, as after a presented frame.
PIMLET_ENGINE_DOUBLE_API void PresentFrame();

}  // namespace engine_double
