/*
 * The C interface between an engine and the application library.
 *
 * The app library exports one entry point, `pimlet_app_main`. The engine loads the library, finds
 * the entry point by name and calls it on its event loop with a table of functions
 * (`PimletEngineApi`) through which the app reaches the platform: tasks and clocks, frames and
 * window metrics, input and lifecycle events, the messenger, assets, folders, the debug log and
 * process exit. The app registers its own callbacks with `set_app_callbacks`.
 *
 * Compatibility: every struct that crosses the boundary starts with its size in bytes. Fields and
 * functions are only ever appended, so an older app keeps working with a newer engine. Before it
 * uses a function, the app checks that the table is large enough to hold it and that the pointer is
 * not null (`PIMLET_ENGINE_API_HAS`). An engine reads from the app's callbacks struct only the part
 * that the app's `struct_size` covers and treats the rest as null.
 *
 * Threading and re-entrancy: everything runs on the engine's one event loop thread. The app calls
 * the table only from that thread, and the engine calls the app only from its event loop, never
 * inside a call that the app made to the engine: replies, events and results are always queued.
 *
 * Errors: no exception crosses this interface. Functions that can fail return a `PimletResult`.
 *
 * Text is UTF-8 and, where no length is given, NUL-terminated. Data passed to a callback is valid
 * only for the duration of that call. `user_data` pointers are the caller's: the engine hands them
 * back and never frees them.
 */
#ifndef PIMLET_ENGINE_APP_ABI_H_
#define PIMLET_ENGINE_APP_ABI_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define PIMLET_NOEXCEPT noexcept
extern "C" {
#else
#define PIMLET_NOEXCEPT
#endif

/* The revision of the table this header describes. It grows whenever functions are appended. */
#define PIMLET_APP_ABI_VERSION 2u

/* Whether the table `api` is large enough to hold the function `member` and has it set. */
#define PIMLET_ENGINE_API_HAS(api, member)                                                    \
  ((api) != NULL &&                                                                           \
   (size_t)(api)->struct_size >= offsetof(PimletEngineApi, member) + sizeof((api)->member) && \
   (api)->member != NULL)

typedef int32_t PimletResult;
enum {
  PIMLET_RESULT_OK = 0,
  PIMLET_RESULT_INVALID_ARGUMENT = 1,
  PIMLET_RESULT_NOT_FOUND = 2,
  /* The engine's table lacks a function the app needs. */
  PIMLET_RESULT_INCOMPATIBLE = 3,
  PIMLET_RESULT_FAILED = 4
};

typedef int32_t PimletPointerPhase;
enum {
  PIMLET_POINTER_DOWN = 0,
  PIMLET_POINTER_MOVE = 1,
  PIMLET_POINTER_UP = 2,
  /* The pointer's sequence ends without an up (a system move loop took the release, say). */
  PIMLET_POINTER_CANCEL = 3
};

typedef int32_t PimletLifecycleState;
enum {
  PIMLET_LIFECYCLE_RESUMED = 0,
  PIMLET_LIFECYCLE_INACTIVE = 1,
  PIMLET_LIFECYCLE_HIDDEN = 2,
  PIMLET_LIFECYCLE_PAUSED = 3,
  PIMLET_LIFECYCLE_DETACHED = 4
};

/* Identifies a delayed task; 0 is never a valid id. */
typedef uint64_t PimletTaskId;
/* Identifies a message the app must answer; 0 is never a valid id. */
typedef uint64_t PimletResponseId;

/* The engine behind a table; opaque to the app. */
typedef struct PimletEngine PimletEngine;

typedef struct PimletWindowMetrics {
  uint32_t struct_size;
  /* The view's size in physical pixels: its logical size times the device pixel ratio. */
  int32_t physical_width;
  int32_t physical_height;
  double device_pixel_ratio;
} PimletWindowMetrics;

typedef struct PimletPointerEvent {
  uint32_t struct_size;
  PimletPointerPhase phase;
  int64_t pointer_id;
  /* Position in logical pixels from the view's top-left corner. */
  double x;
  double y;
  /* When the event happened, on the monotonic clock. */
  int64_t timestamp_us;
} PimletPointerEvent;

/* When the display's vertical syncs fall on the monotonic clock: vsync k, for every integer k,
   at `phase_us` + round(k * 1000000 / `frames_per_second`) microseconds. */
typedef struct PimletVsyncTiming {
  uint32_t struct_size;
  double frames_per_second;
  int64_t phase_us;
} PimletVsyncTiming;

typedef void (*PimletTaskCallback)(void* user_data) PIMLET_NOEXCEPT;

/* The answer to a message; `size` 0 is the empty reply (no handler, or nothing to say). */
typedef void (*PimletReplyCallback)(void* user_data, const uint8_t* data,
                                    size_t size) PIMLET_NOEXCEPT;

/* A message for the app on `channel`; answer it exactly once with `respond` and `response`. */
typedef void (*PimletMessageHandler)(void* user_data, const char* channel, const uint8_t* data,
                                     size_t size, PimletResponseId response) PIMLET_NOEXCEPT;

/* The outcome of an asset read: PIMLET_RESULT_OK with the file's bytes, or
   PIMLET_RESULT_NOT_FOUND when the key names no readable asset. */
typedef void (*PimletAssetCallback)(void* user_data, PimletResult result, const uint8_t* data,
                                    size_t size) PIMLET_NOEXCEPT;

/* What the app registers with the engine. Every callback may be null. */
typedef struct PimletAppCallbacks {
  uint32_t struct_size;
  void* user_data;
  /* Once per `request_frame`, at the engine's next vsync, with that vsync's monotonic time. */
  void (*on_frame)(void* user_data, int64_t frame_time_us) PIMLET_NOEXCEPT;
  void (*on_metrics_changed)(void* user_data, const PimletWindowMetrics* metrics) PIMLET_NOEXCEPT;
  void (*on_pointer_event)(void* user_data, const PimletPointerEvent* event) PIMLET_NOEXCEPT;
  void (*on_lifecycle_changed)(void* user_data, PimletLifecycleState state) PIMLET_NOEXCEPT;
} PimletAppCallbacks;

typedef struct PimletEngineApi {
  uint32_t struct_size;
  uint32_t abi_version;
  /* Passed back as the first argument of every function below. */
  PimletEngine* engine;

  /* Tasks. A task runs once, after the call that posted it has returned. */
  void (*post_task)(PimletEngine* engine, PimletTaskCallback callback,
                    void* user_data) PIMLET_NOEXCEPT;
  /* Runs `callback` once `delay_us` have passed on the monotonic clock; returns its id. */
  PimletTaskId (*post_delayed_task)(PimletEngine* engine, int64_t delay_us,
                                    PimletTaskCallback callback, void* user_data) PIMLET_NOEXCEPT;
  /* A delayed task that has run or was cancelled is left alone. */
  void (*cancel_task)(PimletEngine* engine, PimletTaskId id) PIMLET_NOEXCEPT;

  /* Clocks. */
  int64_t (*monotonic_now_us)(PimletEngine* engine) PIMLET_NOEXCEPT;
  /* UTC in milliseconds since the epoch, and the local time zone's offset from UTC then. */
  void (*wall_clock_now)(PimletEngine* engine, int64_t* utc_ms,
                         int64_t* local_offset_ms) PIMLET_NOEXCEPT;

  /* The app's callbacks: the engine copies them. Null clears them. */
  void (*set_app_callbacks)(PimletEngine* engine,
                            const PimletAppCallbacks* callbacks) PIMLET_NOEXCEPT;
  /* The app lets go of the engine: once this returns, the engine calls nothing of the app any
     more. Pending tasks, frame requests, replies and asset reads are dropped without a call,
     the app's message handlers are removed and messages it has not answered get empty replies. */
  void (*release_app)(PimletEngine* engine) PIMLET_NOEXCEPT;

  /* Frames and the window. Requests before the next vsync are merged into one frame. */
  void (*request_frame)(PimletEngine* engine) PIMLET_NOEXCEPT;
  /* Shows premultiplied 32-bit BGRA pixels (B, G, R, A bytes in memory), rows `stride_bytes`
     apart. The engine copies them before it returns. */
  PimletResult (*present_frame)(PimletEngine* engine, const void* pixels, int32_t width,
                                int32_t height, int32_t stride_bytes) PIMLET_NOEXCEPT;
  /* Fills `metrics` up to its `struct_size`, which the caller sets. */
  void (*get_window_metrics)(PimletEngine* engine, PimletWindowMetrics* metrics) PIMLET_NOEXCEPT;

  /* The messenger. `reply` (which may be null) runs exactly once, later; a channel without a
     handler answers with the empty reply. */
  void (*send_message)(PimletEngine* engine, const char* channel, const uint8_t* data, size_t size,
                       PimletReplyCallback reply, void* user_data) PIMLET_NOEXCEPT;
  /* One handler per channel; a null handler removes it. */
  void (*set_message_handler)(PimletEngine* engine, const char* channel,
                              PimletMessageHandler handler, void* user_data) PIMLET_NOEXCEPT;
  /* Answers a message once; PIMLET_RESULT_INVALID_ARGUMENT for an unknown or answered id. */
  PimletResult (*respond)(PimletEngine* engine, PimletResponseId response, const uint8_t* data,
                          size_t size) PIMLET_NOEXCEPT;

  /* Reads the asset `key` (a relative path inside the engine's asset folder); the result
     arrives later through `callback`. */
  void (*read_asset)(PimletEngine* engine, const char* key, PimletAssetCallback callback,
                     void* user_data) PIMLET_NOEXCEPT;

  /* Folders, as UTF-8 paths owned by the engine and valid for its lifetime. */
  const char* (*program_folder)(PimletEngine* engine)PIMLET_NOEXCEPT;
  /* The per-user folder for the app's data; it may not exist yet. */
  const char* (*application_data_folder)(PimletEngine* engine)PIMLET_NOEXCEPT;

  /* Writes one line (no line break at its end) to the debug console. */
  void (*log_message)(PimletEngine* engine, const char* text, size_t size) PIMLET_NOEXCEPT;
  /* Ends the process with `exit_code`. An engine under test may record it and return instead;
     either way it calls nothing of the app afterwards. */
  void (*exit_process)(PimletEngine* engine, int32_t exit_code) PIMLET_NOEXCEPT;

  /* Revision 2. */
  /* Fills `timing` up to its `struct_size`, which the caller sets, with the vsyncs at which
     `on_frame` comes now, so that an app can ask for a frame shortly before the vsync it needs.
     The timing changes with the display; ask again before each use. */
  void (*get_vsync_timing)(PimletEngine* engine, PimletVsyncTiming* timing) PIMLET_NOEXCEPT;
} PimletEngineApi;

/* The app library's one entry point, found by this name. `argv` (UTF-8) is valid only during the
   call; the table stays valid until the engine is destroyed. Returns PIMLET_RESULT_OK when the
   app started. */
#define PIMLET_APP_ENTRY_POINT_NAME "pimlet_app_main"

typedef PimletResult (*PimletAppEntryPoint)(const PimletEngineApi* api, int32_t argc,
                                            const char* const* argv) PIMLET_NOEXCEPT;

/* The library that defines the entry point builds with PIMLET_APP_BUILDING_LIBRARY. */
#if defined(_WIN32)
#if defined(PIMLET_APP_BUILDING_LIBRARY)
#define PIMLET_APP_EXPORT __declspec(dllexport)
#else
#define PIMLET_APP_EXPORT
#endif
#else
#define PIMLET_APP_EXPORT __attribute__((visibility("default")))
#endif

PIMLET_APP_EXPORT PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t argc,
                                               const char* const* argv) PIMLET_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* PIMLET_ENGINE_APP_ABI_H_ */
