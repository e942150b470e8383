#pragma once

// The system-tray plug-in's channel: the names both sides agree on, nothing else. The app's
// client (plugins/tray/client) calls these methods; the native side (plugins/tray/windows) and
// the test double (plugins/tray/fake) serve them. The plug-in keeps one icon with one context
// menu.
//
// Encoding: the engine's standard method encoding (codec/). A call is a method name and one
// argument; a reply is success with a value, an error with a code, a message and details, or not
// implemented (the empty reply). Unknown method names are answered with not implemented.
//
// Arguments: "none" means the argument is null; any argument sent anyway is ignored. A map may
// carry further keys, which the reader ignores. A missing key or a value of another type is
// refused with `kErrorBadArguments` (message naming the method and the key); the request then
// changes nothing.
//
// Events travel the other way on the same channel: the native side sends a method call named
// after the event to the app, which answers success with null (not implemented when nothing
// listens; the native side ignores every answer).

namespace plugins::tray::protocol {

inline constexpr char kChannel[] = "pimlet/tray";

// Error codes of error replies.
inline constexpr char kErrorBadArguments[] = "bad_args";
// The platform refused or failed the request (the icon file does not load, the shell refuses the
// icon); the message says what failed.
inline constexpr char kErrorFailed[] = "failed";

// Puts up the icon, or replaces the image of the one that is up. Argument: a map
//   kIconPath: text, the icon file's absolute path (UTF-8);
//   kIconId: text, an identifier the client makes afresh for each request; the native side may
//     use it to tell its icons apart;
//   kIsTemplate: bool, whether the image is a template the system tints (ignored where the
//     system has no such images);
//   kIconPosition: text, kIconPositionLeft or kIconPositionRight, where a title sits beside the
//     icon (ignored where icons have no title);
//   kIconSize: 32-bit integer, the image's size in logical pixels where the system lets it vary.
// Reply: null.
inline constexpr char kSetIcon[] = "setIcon";
inline constexpr char kIconPath[] = "iconPath";
inline constexpr char kIconId[] = "iconId";
inline constexpr char kIsTemplate[] = "isTemplate";
inline constexpr char kIconPosition[] = "iconPosition";
inline constexpr char kIconPositionLeft[] = "left";
inline constexpr char kIconPositionRight[] = "right";
inline constexpr char kIconSize[] = "iconSize";

// Argument: a map {kToolTip: text}. Reply: null. An error with kErrorFailed when no icon is up.
inline constexpr char kSetToolTip[] = "setToolTip";
inline constexpr char kToolTip[] = "toolTip";

// Replaces the context menu. Argument: a map {kMenuItems: list of item maps}, top to bottom. An
// item map:
//   kItemId: 32-bit integer, positive, unique within the menu; the client gives every item of
//     every menu it hands over a new id, so a click on a menu that was replaced meanwhile names
//     an id that the current menu does not have. The native side may map ids onto command ids of
//     its own, and reports the id it was given;
//   kItemKey: text, possibly missing (the app's own name for the item; the native side does not
//     read it);
//   kItemType: text, kItemTypeNormal or kItemTypeSeparator;
//   kItemLabel: text, possibly missing (always missing for a separator);
//   kItemEnabled: bool, whether the item can be clicked.
// Reply: null.
inline constexpr char kSetContextMenu[] = "setContextMenu";
inline constexpr char kMenuItems[] = "items";
inline constexpr char kItemId[] = "id";
inline constexpr char kItemKey[] = "key";
inline constexpr char kItemType[] = "type";
inline constexpr char kItemTypeNormal[] = "normal";
inline constexpr char kItemTypeSeparator[] = "separator";
inline constexpr char kItemLabel[] = "label";
inline constexpr char kItemEnabled[] = "enabled";

// Pops the context menu up at the mouse cursor. Argument: a map {kBringAppToFront: bool}: true
// brings the app to the front first, which the system needs for the menu to close when the user
// clicks elsewhere. Reply: null, as soon as the menu is up (a click on it arrives later as
// kEventMenuItemClicked).
inline constexpr char kPopUpContextMenu[] = "popUpContextMenu";
inline constexpr char kBringAppToFront[] = "bringAppToFront";

// Removes the icon and its menu. Argument: none. Reply: null, also when no icon was up.
inline constexpr char kRemoveIcon[] = "removeIcon";

// Events (native side to app) ---------------------------------------------------------------

// The icon was pressed, or released, with a mouse button. Argument: a map {kButton: text,
// kButtonLeft or kButtonRight}.
inline constexpr char kEventIconPressed[] = "iconPressed";
inline constexpr char kEventIconReleased[] = "iconReleased";
inline constexpr char kButton[] = "button";
inline constexpr char kButtonLeft[] = "left";
inline constexpr char kButtonRight[] = "right";
// An item of the context menu was clicked. Argument: a map {kItemId: 32-bit integer}, the id the
// item had in the menu that was handed over.
inline constexpr char kEventMenuItemClicked[] = "menuItemClicked";

}  // namespace plugins::tray::protocol
