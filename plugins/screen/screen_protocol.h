#pragma once

// The screen plug-in's channel: the names both sides agree on, nothing else. The app's client
// (plugins/screen/client) calls these methods; the native side (plugins/screen/windows) and the
// test double (plugins/screen/fake) serve them. The plug-in sends no events.
//
// Encoding: the engine's standard method encoding (codec/). A call is a method name and one
// argument; a reply is success with a value, an error with a code, a message and details, or not
// implemented (the empty reply). Unknown method names are answered with not implemented. Every
// method takes no argument (null; any argument sent anyway is ignored).
//
// Units: logical pixels (device-independent, each display's scale factor divided out), in
// desktop coordinates: origin at the top left of the primary display, y downwards. Numbers are
// sent as 64-bit floats; a reader accepts 64-bit floats and 32- and 64-bit integers alike. Maps
// may carry further keys, which the reader ignores.
//
// A display is a map:
//   kId: text, the platform's name for the display (stable while it stays connected);
//   kSize: a size map {kWidth, kHeight}, the display's full size;
//   kWorkAreaOrigin: a point map {kX, kY}, the top-left corner of the work area (the part the
//     taskbar does not cover), possibly missing;
//   kWorkAreaSize: a size map {kWidth, kHeight}, the work area's size, possibly missing;
//   kScaleFactor: 64-bit float, physical pixels per logical pixel (1.0 at 96 DPI), possibly
//     missing.
// A reader takes a missing work-area origin as (0, 0) and a missing work-area size as the full
// size.

namespace plugins::screen::protocol {

inline constexpr char kChannel[] = "pimlet/screen";

// Error codes of error replies.
// The platform failed the request; the message says what failed.
inline constexpr char kErrorFailed[] = "failed";

// Reply: the primary display's map.
inline constexpr char kGetPrimaryDisplay[] = "getPrimaryDisplay";
// Reply: a list of display maps, in the platform's order (possibly empty).
inline constexpr char kGetAllDisplays[] = "getAllDisplays";
// Reply: a point map {kX, kY}, the mouse cursor's position.
inline constexpr char kGetCursorScreenPoint[] = "getCursorScreenPoint";

// Keys of a display map.
inline constexpr char kId[] = "id";
inline constexpr char kSize[] = "size";
inline constexpr char kWorkAreaOrigin[] = "workAreaOrigin";
inline constexpr char kWorkAreaSize[] = "workAreaSize";
inline constexpr char kScaleFactor[] = "scaleFactor";

// Keys of point and size maps.
inline constexpr char kX[] = "x";            // 64-bit float
inline constexpr char kY[] = "y";            // 64-bit float
inline constexpr char kWidth[] = "width";    // 64-bit float
inline constexpr char kHeight[] = "height";  // 64-bit float

}  // namespace plugins::screen::protocol
