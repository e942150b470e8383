#pragma once

// The window-management plug-in's channel: the names both sides agree on, nothing else. The app's
// client (plugins/window_manager/client) calls these methods; the native side
// (plugins/window_manager/windows) and the test double (plugins/window_manager/fake) serve them.
//
// Encoding: the engine's standard method encoding (codec/). A call is a method name and one
// argument; a reply is success with a value, an error with a code, a message and details, or not
// implemented (the empty reply). Unknown method names are answered with not implemented.
//
// Units: every coordinate and size is in logical pixels (device-independent, the display's scale
// factor divided out), in desktop coordinates: origin at the top left of the primary display,
// y downwards. A position is the window's top-left corner, of the whole window, frame included.
//
// Numbers: the client sends every coordinate and size as a 64-bit float. Wherever a number is
// read, a 64-bit float, a 32-bit or a 64-bit integer is accepted (integers taken as reals); a
// number that is not finite, or a negative size, is refused with `kErrorBadArguments`.
//
// Arguments: "none" means the argument is null; any argument sent anyway is ignored. A map
// argument or reply may carry further keys, which the reader ignores. A missing key or a value of
// another type is refused with `kErrorBadArguments` (message naming the method and the key); the
// request then changes nothing.
//
// Events travel the other way on the same channel: the native side sends a method call named
// after the event to the app, which answers success with null (not implemented when nothing
// listens; the native side ignores every answer).

namespace plugins::window_manager::protocol {

inline constexpr char kChannel[] = "pimlet/window_manager";

// Error codes of error replies.
inline constexpr char kErrorBadArguments[] = "bad_args";
// The platform refused or failed the request; the message says what failed.
inline constexpr char kErrorFailed[] = "failed";

// Keys shared by the methods below.
inline constexpr char kX[] = "x";            // 64-bit float
inline constexpr char kY[] = "y";            // 64-bit float
inline constexpr char kWidth[] = "width";    // 64-bit float, 0 or more
inline constexpr char kHeight[] = "height";  // 64-bit float, 0 or more

// Lifecycle ---------------------------------------------------------------------------------

// Makes the plug-in ready for the other requests. Argument: none. Reply: null.
inline constexpr char kEnsureInitialized[] = "ensureInitialized";
// Completes once the window can be shown (it exists and has its first content or is known to get
// it). Argument: none. Reply: null. Callers apply their start options after it.
inline constexpr char kWaitUntilReadyToShow[] = "waitUntilReadyToShow";

// Bounds ------------------------------------------------------------------------------------

// Argument: none. Reply: a map {kX, kY, kWidth, kHeight} of the window's bounds.
inline constexpr char kGetBounds[] = "getBounds";
// Argument: a map {kX, kY, kWidth, kHeight}. Moves and resizes in one request. Reply: null.
inline constexpr char kSetBounds[] = "setBounds";
// Argument: a map {kX, kY}: the new top-left corner; the size stays. Reply: null.
inline constexpr char kSetPosition[] = "setPosition";
// Argument: a map {kWidth, kHeight}: the new size; the top-left corner stays. Reply: null.
inline constexpr char kSetSize[] = "setSize";
// Argument: a map {kWidth, kHeight}: the least size the window may take, also for the user's own
// resizing. Reply: null.
inline constexpr char kSetMinimumSize[] = "setMinimumSize";
// Argument: a map {kWidth, kHeight}: the greatest size. Reply: null.
inline constexpr char kSetMaximumSize[] = "setMaximumSize";
// Centres the window in the work area of the display that holds the mouse cursor, or of the
// primary display when no display holds it. Argument: none. Reply: null.
inline constexpr char kCenter[] = "center";

// Title bar and frame -----------------------------------------------------------------------

// Argument: a map {kTitleBarStyle: text, kWindowButtonVisibility: bool}. Reply: null.
inline constexpr char kSetTitleBarStyle[] = "setTitleBarStyle";
inline constexpr char kTitleBarStyle[] = "titleBarStyle";
inline constexpr char kTitleBarStyleNormal[] = "normal";
inline constexpr char kTitleBarStyleHidden[] = "hidden";
inline constexpr char kWindowButtonVisibility[] = "windowButtonVisibility";
// Removes the frame and the title bar for good. Argument: none. Reply: null.
inline constexpr char kSetAsFrameless[] = "setAsFrameless";
// Argument: a map {kHasShadow: bool}. Reply: null.
inline constexpr char kSetHasShadow[] = "setHasShadow";
inline constexpr char kHasShadow[] = "hasShadow";
// Argument: a map {kAlpha, kRed, kGreen, kBlue}, each a 32-bit integer from 0 to 255 (another
// value is refused with kErrorBadArguments). Alpha 0 makes the background transparent: the app's
// frames are then shown with their per-pixel alpha. Reply: null.
inline constexpr char kSetBackgroundColor[] = "setBackgroundColor";
inline constexpr char kAlpha[] = "alpha";
inline constexpr char kRed[] = "red";
inline constexpr char kGreen[] = "green";
inline constexpr char kBlue[] = "blue";

// Window state ------------------------------------------------------------------------------

// Argument: none. Reply: bool.
inline constexpr char kIsFullScreen[] = "isFullScreen";
// Argument: a map {kIsFullScreen: bool}. Reply: null.
inline constexpr char kSetFullScreen[] = "setFullScreen";
// Argument: none. Reply: bool.
inline constexpr char kIsMaximized[] = "isMaximized";
// Returns a maximised window to its normal size. Argument: none. Reply: null.
inline constexpr char kUnmaximize[] = "unmaximize";
// Argument: none. Reply: bool.
inline constexpr char kIsMinimized[] = "isMinimized";
// Restores a minimised window. Argument: none. Reply: null.
inline constexpr char kRestore[] = "restore";
// Argument: a map {kIsAlwaysOnTop: bool}. Reply: null.
inline constexpr char kSetAlwaysOnTop[] = "setAlwaysOnTop";
inline constexpr char kIsAlwaysOnTop[] = "isAlwaysOnTop";
// Argument: a map {kIsSkipTaskbar: bool}: true keeps the window out of the taskbar. Reply: null.
inline constexpr char kSetSkipTaskbar[] = "setSkipTaskbar";
inline constexpr char kIsSkipTaskbar[] = "isSkipTaskbar";
// Hides the window. Argument: none. Reply: null. (Showing is the host's, without activation.)
inline constexpr char kHide[] = "hide";
// Starts the system's move of the window under the pointer that is held now (a drag of the
// window by the user), which ends with the button's release. Argument: none. Reply: null, when
// the move has started or when it has ended (the system's move may hold the native side until
// then); either way the app goes on running meanwhile.
inline constexpr char kStartDragging[] = "startDragging";
// Argument: a map {kIsPreventClose: bool}. While true, a close request only sends
// kEventCloseRequested and the window stays. Reply: null.
inline constexpr char kSetPreventClose[] = "setPreventClose";
inline constexpr char kIsPreventClose[] = "isPreventClose";

// Events (native side to app) ---------------------------------------------------------------

// The user asked to close the window (its close button, Alt+F4, the taskbar). Argument: none.
inline constexpr char kEventCloseRequested[] = "closeRequested";
// The window's position changed: once after each request that moved it, and once at the end of
// a system move by the user (not for every step of it). Argument: a map {kX, kY}, the new
// top-left corner.
inline constexpr char kEventMoved[] = "moved";

}  // namespace plugins::window_manager::protocol
