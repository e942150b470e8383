/*
 * The C interface of the Windows engine (engine.dll) for the program that embeds it and for the
 * native sides of its plug-ins.
 *
 * The host creates a view controller from a project; that creates and starts the engine, which
 * loads the app library named by the project and runs its entry point on the host's thread. The
 * view controller owns the engine and its view, a child window the host places in its own
 * top-level window. Everything here runs on the thread that created the view controller, which
 * must run a Windows message loop; the engine calls back only from that loop, never inside a call
 * that the caller made to the engine.
 *
 * Compatibility: every struct that crosses the boundary starts with its size in bytes, and fields
 * are only ever appended. The engine reads only the part of a struct that its `struct_size`
 * covers and treats the rest as zero.
 *
 * Errors: no exception crosses this interface. Creation failures are null results; a failure is
 * also written as one line to the debug console.
 *
 * Paths are wide (UTF-16) texts, other texts UTF-8 and NUL-terminated. Data passed to a callback
 * is valid only for the duration of that call; `user_data` pointers are the caller's.
 */
#ifndef PIMLET_ENGINE_ENGINE_H_
#define PIMLET_ENGINE_ENGINE_H_

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>
#include <windows.h>

#ifdef __cplusplus
#define PIMLET_ENGINE_NOEXCEPT noexcept
extern "C" {
#else
#define PIMLET_ENGINE_NOEXCEPT
#endif

#if defined(PIMLET_ENGINE_BUILDING_LIBRARY)
#define PIMLET_ENGINE_EXPORT __declspec(dllexport)
#else
#define PIMLET_ENGINE_EXPORT __declspec(dllimport)
#endif

typedef struct PimletViewController PimletViewController;
typedef struct PimletEngineHandle PimletEngineHandle;
typedef struct PimletView PimletView;
typedef struct PimletMessenger PimletMessenger;
typedef struct PimletPluginRegistrar PimletPluginRegistrar;
/* One message that awaits its answer; answer it exactly once with
   `PimletMessengerSendResponse`. */
typedef struct PimletMessageResponse PimletMessageResponse;

/* Where the engine finds what it runs. Relative paths are resolved against the folder of the
   running program, so the current directory does not matter. */
typedef struct PimletEngineProject {
  uint32_t struct_size;
  /* The engine's asset folder. */
  const wchar_t* assets_path;
  /* The text data file; the engine runs without it (its text needs no data file). */
  const wchar_t* icu_data_path;
  /* The app library, which exports the app ABI's entry point. */
  const wchar_t* app_library_path;
  /* The entry point's name; null or empty for the app ABI's default entry point. */
  const char* entry_point;
  /* Handed to the entry point as its arguments. */
  int32_t entry_point_argument_count;
  const char* const* entry_point_arguments;
  /* Passed to the engine unchanged; both 0 today. */
  int32_t engine_options[2];
} PimletEngineProject;

/* View controller. */

/* Creates the engine from `project`, starts the app and makes a view of `width` x `height`
   physical pixels. Gives null only when out of memory; a controller whose engine could not be
   started has no engine and no view (see below) and must still be destroyed. */
PIMLET_ENGINE_EXPORT PimletViewController* PimletViewControllerCreate(
    int32_t width, int32_t height, const PimletEngineProject* project) PIMLET_ENGINE_NOEXCEPT;
/* Destroys the view and shuts the engine down; the app is released first. Null does nothing. */
PIMLET_ENGINE_EXPORT void PimletViewControllerDestroy(PimletViewController* controller)
    PIMLET_ENGINE_NOEXCEPT;
/* Null when creation failed. */
PIMLET_ENGINE_EXPORT PimletEngineHandle* PimletViewControllerGetEngine(
    PimletViewController* controller) PIMLET_ENGINE_NOEXCEPT;
/* Null when creation failed. */
PIMLET_ENGINE_EXPORT PimletView* PimletViewControllerGetView(PimletViewController* controller)
    PIMLET_ENGINE_NOEXCEPT;
/* Lets the engine and the plug-ins' delegates handle a message of the top-level window that
   holds the view. Returns nonzero and sets `*result` when one of them handled it; zero when the
   message is left to the caller. The engine takes the app's lifecycle (shown: resumed; hidden or
   minimised: paused) and the system's move loop from these messages, so the host hands on every
   one. */
PIMLET_ENGINE_EXPORT int32_t PimletViewControllerHandleTopLevelWindowProc(
    PimletViewController* controller, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
    LRESULT* result) PIMLET_ENGINE_NOEXCEPT;
/* Asks the app for a new frame and presents it. */
PIMLET_ENGINE_EXPORT void PimletViewControllerForceRedraw(PimletViewController* controller)
    PIMLET_ENGINE_NOEXCEPT;

/* View. */

PIMLET_ENGINE_EXPORT HWND PimletViewGetWindow(PimletView* view) PIMLET_ENGINE_NOEXCEPT;
/* Presents frames on the view's top-level window with per-pixel alpha (a layered window) when
   `enabled` is nonzero; with zero, frames are drawn opaquely into the view window. */
PIMLET_ENGINE_EXPORT void PimletViewSetTransparentPresentation(PimletView* view, int32_t enabled)
    PIMLET_ENGINE_NOEXCEPT;
/* While frames are presented with per-pixel alpha, pixels inside this rectangle that the app left
   fully transparent are presented with the least alpha (1 of 255), so the window still takes the
   mouse there. The rectangle is given in a space of `space_width` x `space_height` units that
   covers the view's client area, each axis scaled by itself; a pixel (x, y) lies inside when
   left <= x / (client width / space_width) < left + width, and likewise for y. Null clears it. */
typedef struct PimletAlphaFloorRegion {
  uint32_t struct_size;
  double left;
  double top;
  double width;
  double height;
  double space_width;
  double space_height;
} PimletAlphaFloorRegion;
PIMLET_ENGINE_EXPORT void PimletViewSetAlphaFloorRegion(
    PimletView* view, const PimletAlphaFloorRegion* region) PIMLET_ENGINE_NOEXCEPT;

/* Engine. */

PIMLET_ENGINE_EXPORT PimletMessenger* PimletEngineGetMessenger(PimletEngineHandle* engine)
    PIMLET_ENGINE_NOEXCEPT;
/* The registrar for the plug-in `plugin_name`; the same registrar for the same name. */
PIMLET_ENGINE_EXPORT PimletPluginRegistrar* PimletEngineGetPluginRegistrar(
    PimletEngineHandle* engine, const char* plugin_name) PIMLET_ENGINE_NOEXCEPT;
PIMLET_ENGINE_EXPORT void PimletEngineReloadSystemFonts(PimletEngineHandle* engine)
    PIMLET_ENGINE_NOEXCEPT;
/* Calls `callback` once, on the host's thread, after the next frame has been presented. A later
   call replaces a callback that has not run yet. */
typedef void (*PimletVoidCallback)(void* user_data) PIMLET_ENGINE_NOEXCEPT;
PIMLET_ENGINE_EXPORT void PimletEngineSetNextFrameCallback(PimletEngineHandle* engine,
                                                           PimletVoidCallback callback,
                                                           void* user_data) PIMLET_ENGINE_NOEXCEPT;

/* Process-wide. */

/* The DPI of `monitor` (96 at 100 % scaling); 96 when it cannot be read. */
PIMLET_ENGINE_EXPORT UINT PimletGetDpiForMonitor(HMONITOR monitor) PIMLET_ENGINE_NOEXCEPT;
/* Points the engine's own output (its debug lines) at the process's standard streams again,
   after the host reopened them on a console. */
PIMLET_ENGINE_EXPORT void PimletEngineResyncOutputStreams(void) PIMLET_ENGINE_NOEXCEPT;

/* Messenger: binary messages on named channels between the native side and the app. */

/* A message from the app on `channel`. Answer it exactly once through `response`; a message left
   unanswered when the engine shuts down gets the empty reply. */
typedef void (*PimletMessageCallback)(void* user_data, const char* channel, const uint8_t* data,
                                      size_t size,
                                      PimletMessageResponse* response) PIMLET_ENGINE_NOEXCEPT;
/* The app's answer to a message sent with `PimletMessengerSend`; `size` 0 is the empty reply. */
typedef void (*PimletBinaryReplyCallback)(void* user_data, const uint8_t* data,
                                          size_t size) PIMLET_ENGINE_NOEXCEPT;

/* One handler per channel; a null callback removes it. */
PIMLET_ENGINE_EXPORT void PimletMessengerSetCallback(PimletMessenger* messenger,
                                                     const char* channel,
                                                     PimletMessageCallback callback,
                                                     void* user_data) PIMLET_ENGINE_NOEXCEPT;
/* Answers a message; returns zero when `response` was already answered or is unknown. */
PIMLET_ENGINE_EXPORT int32_t PimletMessengerSendResponse(PimletMessenger* messenger,
                                                         PimletMessageResponse* response,
                                                         const uint8_t* data,
                                                         size_t size) PIMLET_ENGINE_NOEXCEPT;
/* Sends a message to the app's handler of `channel`. `reply` (which may be null) runs exactly
   once, later: with the empty reply when the app has no handler. Returns zero when the engine is
   shutting down and nothing was sent. */
PIMLET_ENGINE_EXPORT int32_t PimletMessengerSend(PimletMessenger* messenger, const char* channel,
                                                 const uint8_t* data, size_t size,
                                                 PimletBinaryReplyCallback reply,
                                                 void* user_data) PIMLET_ENGINE_NOEXCEPT;

/* Plug-in registrar. */

PIMLET_ENGINE_EXPORT PimletMessenger* PimletPluginRegistrarGetMessenger(
    PimletPluginRegistrar* registrar) PIMLET_ENGINE_NOEXCEPT;
PIMLET_ENGINE_EXPORT PimletView* PimletPluginRegistrarGetView(PimletPluginRegistrar* registrar)
    PIMLET_ENGINE_NOEXCEPT;
/* Sees every message of the top-level window before the host's own handling. Returns nonzero and
   sets `*result` to handle the message; zero leaves it to the next delegate and the host. */
typedef int32_t (*PimletWindowProcDelegate)(void* user_data, HWND window, UINT message,
                                            WPARAM wparam, LPARAM lparam,
                                            LRESULT* result) PIMLET_ENGINE_NOEXCEPT;
/* Delegates run in the order registered; registering the same pair twice replaces it. */
PIMLET_ENGINE_EXPORT void PimletPluginRegistrarRegisterTopLevelWindowProcDelegate(
    PimletPluginRegistrar* registrar, PimletWindowProcDelegate delegate,
    void* user_data) PIMLET_ENGINE_NOEXCEPT;
PIMLET_ENGINE_EXPORT void PimletPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    PimletPluginRegistrar* registrar, PimletWindowProcDelegate delegate,
    void* user_data) PIMLET_ENGINE_NOEXCEPT;
/* Called once when the engine shuts down, before the registrar and its messenger go away, so a
   plug-in can release what it holds (its tray icon, its window). A later call replaces it. */
PIMLET_ENGINE_EXPORT void PimletPluginRegistrarSetDestructionCallback(
    PimletPluginRegistrar* registrar, PimletVoidCallback callback,
    void* user_data) PIMLET_ENGINE_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* PIMLET_ENGINE_ENGINE_H_ */
