// A test app library for the bundle test: it stands in for the companion where the test needs
// only what the host does with an app. It sets its window up the way the companion does (frameless,
// transparent, top-most, out of the taskbar, 300 x 300 at (100, 100)), shows it without activation,
// turns click-through on with the companion's interactive rectangle, presents one known frame and
// writes every pointer press to the debug console, where the test reads it:
//   - fully transparent, except
//   - a "bubble": opaque magenta, units (20, 20) to (90, 90), outside the rectangle;
//   - a "character": opaque green, units (130, 220) to (170, 300), inside the rectangle, which
//     otherwise stays empty.
// A press makes it log "probe: press at <x> <y>" in logical pixels.
// It also puts up the tray icon with a menu of the companion's shape (an item, a separator, three
// items, a separator, an item), pops the menu up when the icon is pressed and logs
// "probe: menu item <id>" for a click on item <id> (1 to 7, top to bottom); item 7 ends the
// process with exit code 0.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/standard_codec.h"
#include "engine/app_abi.h"
#include "plugins/tray/tray_protocol.h"
#include "plugins/window_manager/window_manager_protocol.h"

namespace {

namespace wm = plugins::window_manager::protocol;
namespace tray = plugins::tray::protocol;
using codec::EncodableMap;
using codec::EncodableValue;

struct Call {
  std::string channel;
  codec::MethodCall call;
};

class OverlayProbe {
 public:
  explicit OverlayProbe(const PimletEngineApi* api) : api(*api) {}

  void Start() {
    PimletAppCallbacks callbacks{};
    callbacks.struct_size = sizeof(callbacks);
    callbacks.user_data = this;
    callbacks.on_frame = [](void* self, int64_t) noexcept {
      static_cast<OverlayProbe*>(self)->Present();
    };
    callbacks.on_pointer_event = [](void* self, const PimletPointerEvent* event) noexcept {
      static_cast<OverlayProbe*>(self)->OnPointer(*event);
    };
    callbacks.on_metrics_changed = [](void* self, const PimletWindowMetrics*) noexcept {
      static_cast<OverlayProbe*>(self)->RequestFrame();
    };
    api.set_app_callbacks(api.engine, &callbacks);

    Queue(wm::kChannel, wm::kSetAsFrameless, {});
    Queue(wm::kChannel, wm::kSetSkipTaskbar, EncodableMap{{wm::kIsSkipTaskbar, true}});
    Queue(wm::kChannel, wm::kSetBackgroundColor,
          EncodableMap{{wm::kAlpha, std::int32_t{0}},
                       {wm::kRed, std::int32_t{0}},
                       {wm::kGreen, std::int32_t{0}},
                       {wm::kBlue, std::int32_t{0}}});
    Queue(
        wm::kChannel, wm::kSetBounds,
        EncodableMap{{wm::kX, 100.0}, {wm::kY, 100.0}, {wm::kWidth, 300.0}, {wm::kHeight, 300.0}});
    Queue(wm::kChannel, wm::kSetAlwaysOnTop, EncodableMap{{wm::kIsAlwaysOnTop, true}});
    Queue("pimlet/overlay", "showInactive", {});
    Queue("pimlet/overlay", "enableClickThrough", {});
    Queue("pimlet/overlay", "setInteractiveRect",
          EncodableMap{{"left", 101.0}, {"top", 153.0}, {"width", 98.0}, {"height", 147.0}});
    api.set_message_handler(
        api.engine, tray::kChannel,
        [](void* self, const char*, const uint8_t* data, size_t size,
           PimletResponseId response) noexcept {
          static_cast<OverlayProbe*>(self)->OnTrayEvent(codec::Bytes(data, data + size), response);
        },
        this);
    const std::string icon = std::string(api.program_folder(api.engine)) +
                             "\\data\\engine_assets\\assets\\icon\\icon_oblin_sunglasses.ico";
    Queue(tray::kChannel, tray::kSetIcon,
          EncodableMap{{tray::kIconPath, icon},
                       {tray::kIconId, std::string("probe")},
                       {tray::kIsTemplate, false},
                       {tray::kIconPosition, std::string(tray::kIconPositionLeft)},
                       {tray::kIconSize, std::int32_t{18}}});
    Queue(tray::kChannel, tray::kSetContextMenu, EncodableMap{{tray::kMenuItems, MenuItems()}});
    SendNext();
  }

 private:
  void Queue(std::string channel, std::string method, EncodableValue arguments) {
    calls.push_back(
        Call{std::move(channel), codec::MethodCall{std::move(method), std::move(arguments)}});
  }

  // The companion's menu shape, ids 1 to 7 from the top.
  static codec::EncodableList MenuItems() {
    const char* const labels[] = {"Hide Pimlet", nullptr, "Fusto", "Oblin",
                                  "Rimola",      nullptr, "Quit"};
    codec::EncodableList items;
    std::int32_t id = 1;
    for (const char* label : labels) {
      EncodableMap item{{tray::kItemId, id++}};
      if (label == nullptr) {
        item[tray::kItemType] = std::string(tray::kItemTypeSeparator);
        item[tray::kItemEnabled] = false;
      } else {
        item[tray::kItemType] = std::string(tray::kItemTypeNormal);
        item[tray::kItemLabel] = std::string(label);
        item[tray::kItemEnabled] = true;
      }
      items.emplace_back(std::move(item));
    }
    return items;
  }

  void OnTrayEvent(const codec::Bytes& bytes, PimletResponseId response) {
    const codec::Bytes success = codec::encodeReply(codec::MethodReply::success());
    api.respond(api.engine, response, success.data(), success.size());
    const codec::Decoded<codec::MethodCall> event = codec::decodeMethodCall(bytes);
    if (!event.ok()) {
      return;
    }
    const EncodableMap* arguments = event.value->arguments.asMap();
    if (event.value->method == tray::kEventIconPressed) {
      Log("probe: tray icon pressed");
      Queue(tray::kChannel, tray::kPopUpContextMenu, EncodableMap{{tray::kBringAppToFront, true}});
      if (calls.size() == 1) {
        SendNext();
      }
    } else if (event.value->method == tray::kEventMenuItemClicked && arguments != nullptr) {
      const auto id = arguments->find(EncodableValue(std::string(tray::kItemId)));
      if (id == arguments->end() || id->second.getIf<std::int32_t>() == nullptr) {
        return;
      }
      const std::int32_t item = *id->second.getIf<std::int32_t>();
      Log("probe: menu item " + std::to_string(item));
      if (item == 7) {
        api.exit_process(api.engine, 0);
      }
    }
  }

  void SendNext() {
    if (calls.empty()) {
      if (!set_up) {
        set_up = true;
        Log("probe: set up");
        RequestFrame();
      }
      return;
    }
    const codec::Bytes bytes = codec::encodeMethodCall(calls.front().call);
    api.send_message(
        api.engine, calls.front().channel.c_str(), bytes.data(), bytes.size(),
        [](void* user_data, const uint8_t* data, size_t size) noexcept {
          auto* self = static_cast<OverlayProbe*>(user_data);
          self->OnReply(codec::Bytes(data, data + size));
        },
        this);
  }

  void OnReply(const codec::Bytes& bytes) {
    const Call call = std::move(calls.front());
    calls.pop_front();
    const codec::Decoded<codec::MethodReply> reply = codec::decodeReply(bytes);
    if (!reply.ok() || reply.value->kind != codec::MethodReply::Kind::success) {
      Log("probe: " + call.call.method + " failed");
    }
    SendNext();
  }

  void RequestFrame() { api.request_frame(api.engine); }

  void Present() {
    PimletWindowMetrics metrics{};
    metrics.struct_size = sizeof(metrics);
    api.get_window_metrics(api.engine, &metrics);
    const int width = metrics.physical_width;
    const int height = metrics.physical_height;
    if (width <= 0 || height <= 0) {
      return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    Fill(pixels, width, height, 20, 20, 90, 90, 0xFFFF00FFu);      // magenta, BGRA little-endian
    Fill(pixels, width, height, 130, 220, 170, 300, 0xFF00FF00u);  // green
    api.present_frame(api.engine, pixels.data(), width, height, width * 4);
    Log("probe: presented " + std::to_string(width) + "x" + std::to_string(height));
  }

  // Fills the unit rectangle (left, top)-(right, bottom) of the 300 x 300 space.
  static void Fill(std::vector<std::uint32_t>& pixels, int width, int height, int left, int top,
                   int right, int bottom, std::uint32_t colour) {
    for (int y = top * height / 300; y < bottom * height / 300; ++y) {
      for (int x = left * width / 300; x < right * width / 300; ++x) {
        pixels[static_cast<std::size_t>(y) * width + x] = colour;
      }
    }
  }

  void OnPointer(const PimletPointerEvent& event) {
    if (event.phase != PIMLET_POINTER_DOWN) {
      return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "probe: press at %d %d", static_cast<int>(event.x),
                  static_cast<int>(event.y));
    Log(line);
  }

  void Log(const std::string& text) { api.log_message(api.engine, text.data(), text.size()); }

  PimletEngineApi api;
  std::deque<Call> calls;
  bool set_up = false;
};

std::unique_ptr<OverlayProbe> probe;

}  // namespace

PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t, const char* const*) noexcept {
  try {
    probe = std::make_unique<OverlayProbe>(api);
    probe->Start();
    return PIMLET_RESULT_OK;
  } catch (...) {
    return PIMLET_RESULT_FAILED;
  }
}
