/*
 * Serves test-chosen displays and a cursor position over the screen channel, encoding them as the
 * protocol's display and point maps. The public fields `primary`, `displays` and `cursor` are read
 * afresh on every call, so a test may change them between calls and the next reply reflects the
 * change. `centringArea` reads the same fields to predict where a window would be centred.
 */
#include "plugins/screen/fake/fake_screen.h"

#include "plugins/screen/screen_protocol.h"

namespace plugins::screen {

namespace protocol = plugins::screen::protocol;
using codec::EncodableList;
using codec::EncodableMap;
using codec::EncodableValue;
using codec::MethodReply;

namespace {

EncodableValue extentValue(FakeScreen::Extent extent) {
  return EncodableMap{{protocol::kWidth, extent.width}, {protocol::kHeight, extent.height}};
}

// The work-area keys are emitted only when set, so a display built without them makes the reader
// fall back to origin (0, 0) and the full size.
EncodableValue displayValue(const FakeScreen::Display& display) {
  EncodableMap map{{protocol::kId, display.id},
                   {protocol::kSize, extentValue(display.size)},
                   {protocol::kScaleFactor, display.scaleFactor}};
  if (display.workAreaOrigin) {
    map.emplace(protocol::kWorkAreaOrigin, EncodableMap{{protocol::kX, display.workAreaOrigin->x},
                                                        {protocol::kY, display.workAreaOrigin->y}});
  }
  if (display.workAreaSize) {
    map.emplace(protocol::kWorkAreaSize, extentValue(*display.workAreaSize));
  }
  return map;
}

// Half-open on both axes: for the area (0, 0, 1920, 1040) the point (1919, 1039) is held, but
// (1920, 500) and (500, 1040) are not, so two areas sharing an edge never both hold a point on it.
bool holds(const FakeScreen::Area& area, FakeScreen::Point point) {
  return area.x <= point.x && point.x < area.x + area.width && area.y <= point.y &&
         point.y < area.y + area.height;
}

}  // namespace

FakeScreen::Display FakeScreen::Display::at(std::string id, Point origin, Extent size,
                                            double taskbarHeight) {
  // The work area starts at the display's origin and loses the taskbar's height at the bottom: a
  // 1920 x 1080 display with the default 40 gets a 1920 x 1040 work area.
  return Display{std::move(id), size, origin, Extent{size.width, size.height - taskbarHeight}, 1.0};
}

FakeScreen::Area FakeScreen::Display::workArea() const {
  const Point origin = workAreaOrigin.value_or(Point{});
  const Extent extent = workAreaSize.value_or(size);
  return {origin.x, origin.y, extent.width, extent.height};
}

FakeScreen::FakeScreen(engine::HeadlessMessenger& messenger, std::shared_ptr<fake::CallLog> log)
    : _channel(
          messenger, protocol::kChannel,
          [this](const codec::MethodCall& call) { return serve(call); }, std::move(log)) {}

// An empty list leaves `primary` as it was, so getPrimaryDisplay still answers while
// getAllDisplays returns an empty list.
void FakeScreen::setDisplays(std::vector<Display> all) {
  if (!all.empty()) {
    primary = all.front();
  }
  displays = std::move(all);
}

// The first display in list order whose work area holds the cursor wins. A cursor over a taskbar
// (y 1050 on the default display) lies in no work area and falls back to the primary display.
FakeScreen::Area FakeScreen::centringArea() const {
  for (const Display& display : displays) {
    if (holds(display.workArea(), cursor)) {
      return display.workArea();
    }
  }
  return primary.workArea();
}

MethodReply FakeScreen::serve(const codec::MethodCall& call) const {
  if (call.method == protocol::kGetPrimaryDisplay) {
    return MethodReply::success(displayValue(primary));
  }
  if (call.method == protocol::kGetAllDisplays) {
    EncodableList list;
    for (const Display& display : displays) {
      list.push_back(displayValue(display));
    }
    return MethodReply::success(std::move(list));
  }
  if (call.method == protocol::kGetCursorScreenPoint) {
    return MethodReply::success(EncodableMap{{protocol::kX, cursor.x}, {protocol::kY, cursor.y}});
  }
  return MethodReply::notImplemented();
}

}  // namespace plugins::screen
