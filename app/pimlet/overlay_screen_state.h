#pragma once

#include <memory>
#include <optional>

#include "app/models/mopi_character_type.h"
#include "app/pimlet/dialogue_pools.h"
#include "app/pimlet/overlay_screen.h"
#include "app/pimlet/pimlet_dialogue_helper.h"
#include "app/pimlet/pimlet_state.h"
#include "toolkit/async/duration.h"
#include "toolkit/async/future.h"
#include "toolkit/foundation/geometry.h"
#include "toolkit/foundation/notifier.h"
#include "toolkit/foundation/subscription.h"
#include "toolkit/widgets/framework/global_key.h"
#include "toolkit/widgets/framework/state.h"

namespace plugins::tray {
struct TrayEvent;
}
namespace plugins::window_manager {
struct WindowEvent;
}

namespace app {

class DialogueSequenceController;
class PimletCharacterLayerState;
class PimletTrayController;
class PimletWalkController;
class SpeechBubbleController;

namespace testing {
struct OverlayScreenStateTestAccess;
}

// The overlay screen's long-lived part. It owns the dialogue, the bubble's controller, the
// picker, the tray controller and the walk controller for the screen's whole life.
//
// Operations started from events (walk ends, move reports, close requests, disposal, the tray
// and click-through set-ups, drag starts) are not awaited: their failures go to the loop's report
// of uncaught errors. Operations started from tray items await their steps in order and stop at
// the first failed step, except quitting, which always ends the process.
class OverlayScreenState final : public toolkit::State<OverlayScreen> {
 public:
  static constexpr double kCharacterHeight = 210;
  // Taps closer than this to the end of a dialogue are ignored.
  static constexpr std::int64_t kTapPauseAfterDialogueMs = 100;
  static constexpr char kQuitSaveFailurePrefix[] = "PimletOverlayScreen: quit could not save: ";
  static constexpr char kQuitIconFailurePrefix[] =
      "PimletOverlayScreen: quit could not remove the tray icon: ";

  bool dialogueActive() const;
  const std::shared_ptr<DialogueSequenceController>& dialogue() const { return _dialogue; }
  const std::shared_ptr<PimletWalkController>& walkController() const { return _walkController; }
  const std::shared_ptr<PimletTrayController>& trayController() const { return _trayController; }
  PimletCharacterLayerState* characterLayer() const;

  // The screen's listeners of the tray and window-management plug-ins' events.
  void handleTrayEvent(const plugins::tray::TrayEvent& event);
  void onWindowEvent(const plugins::window_manager::WindowEvent& event);
  void onWindowClose();
  void onWindowMoved();

 protected:
  void initState() override;
  toolkit::WidgetRef build(toolkit::BuildContext& context) override;
  void dispose() override;

 private:
  friend struct testing::OverlayScreenStateTestAccess;

  // The interactive rectangle in the 300 x 300 window: the character view's tap box.
  static constexpr toolkit::Rect _interactiveRect = toolkit::Rect{101, 153, 199, 300};
  // How far the bubble reaches down over the character view (held within 36 to 162).
  static constexpr double _bubbleCharacterOverlap = 54.5;

  void _handleMopiTap();
  void _handleWalkRequested();
  void _startGreeting();
  void _playIntroDialogue();
  void _onDialogueEnded();
  void _startWalking(bool facingLeft, bool running);
  void _onWalkEnd();
  void _popUpTrayMenu();

  toolkit::Future<void> _persistCurrentState();
  toolkit::Future<PimletState> _stateWithWindowPosition(PimletState state);
  toolkit::Future<void> _selectCharacter(MopiCharacterType type);
  toolkit::Future<void> _showWindow();
  toolkit::Future<void> _hideWindow();
  toolkit::Future<void> _quit();
  toolkit::Future<void> _initClickThrough();
  void _reportInteractiveRegion();
  DialoguePools _pools() const;

  void _afterNextFrame(std::function<void(OverlayScreenState&)> callback);
  toolkit::WidgetRef _buildCharacterLayer();
  toolkit::WidgetRef _buildBubbleArea();
  toolkit::WidgetRef _buildBubble() const;

  std::shared_ptr<DialogueSequenceController> _dialogue;
  std::shared_ptr<SpeechBubbleController> _bubbleController;
  PimletDialogueHelper _dialogueHelper;
  toolkit::GlobalKeyRef _characterLayerKey = toolkit::GlobalKey::make();
  std::shared_ptr<PimletTrayController> _trayController;
  std::shared_ptr<PimletWalkController> _walkController;
  // When a dialogue last ended, on the monotonic clock.
  std::optional<toolkit::TimePoint> _lastDialogueEndedAt;
  double _speed = 1.0;
  bool _showHitRegion = false;

  toolkit::Subscription _trayListener;
  toolkit::Subscription _windowListener;
  toolkit::Subscription _dialogueListener;
};

}  // namespace app
