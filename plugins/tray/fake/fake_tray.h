#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/headless_messenger.h"
#include "plugins/common/fake/bounded_record.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/fake_channel.h"

namespace plugins::tray {

// The system-tray plug-in's test double: one icon with its tooltip and context menu held in
// memory and every menu handed over recorded, served on the channel of tray_protocol.h with the
// protocol's checks. A test acts as the user through `pressIcon`, `releaseIcon` and the clicks;
// failures and late answers are scripted on `channel()`.
class FakeTray {
 public:
  enum class Button { left, right };
  struct Icon {
    std::string path;
    std::string id;
    bool isTemplate = false;
    std::string position;
    int size = 0;
  };
  struct Item {
    std::int32_t id = 0;
    std::optional<std::string> key;
    std::string type;
    std::optional<std::string> label;
    bool enabled = true;
  };
  using Menu = std::vector<Item>;

  FakeTray(engine::HeadlessMessenger& messenger, std::shared_ptr<fake::CallLog> log);
  FakeTray(const FakeTray&) = delete;
  FakeTray& operator=(const FakeTray&) = delete;

  const std::optional<Icon>& icon() const { return _icon; }
  const std::optional<std::string>& toolTip() const { return _toolTip; }
  // The menu shown now, and every menu handed over, oldest first.
  const Menu& menu() const { return _menu; }
  const std::vector<Menu>& menus() const { return _menus.entries(); }
  // The labels of the menu shown now, separators as "---".
  std::vector<std::string> menuLabels() const;
  // Every pop-up, with its bring-to-front flag.
  const std::vector<bool>& popUps() const { return _popUps.entries(); }
  // Keeps only the most recent `capacity` menus, pop-ups and event answers (none: all of them,
  // as at the start).
  void setRecordCapacity(std::optional<std::size_t> capacity);

  void pressIcon(Button button);
  void releaseIcon(Button button);
  // Clicks the item with `id`, which need not be in the current menu (a stale click).
  void clickItemWithId(std::int32_t id);
  // Clicks the item of the current menu with `key`; false when it has none.
  bool clickItem(const std::string& key);

  fake::FakeChannel& channel() { return _channel; }

 private:
  codec::MethodReply serve(const codec::MethodCall& call);

  std::optional<Icon> _icon;
  std::optional<std::string> _toolTip;
  Menu _menu;
  fake::BoundedRecord<Menu> _menus;
  fake::BoundedRecord<bool> _popUps;
  fake::FakeChannel _channel;
};

}  // namespace plugins::tray
