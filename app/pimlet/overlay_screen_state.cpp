#include "app/pimlet/overlay_screen_state.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/pimlet/failure_line.h"
#include "app/pimlet/pimlet_bootstrap.h"
#include "app/pimlet/pimlet_character_layer.h"
#include "app/pimlet/pimlet_character_layer_state.h"
#include "app/pimlet/pimlet_overlay_channel.h"
#include "app/pimlet/pimlet_tray.h"
#include "app/pimlet/pimlet_walk_controller.h"
#include "app/pimlet/pimlet_window.h"
#include "app/utils/time_utils.h"
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "app/views/dialogue/speech_bubble.h"
#include "app/views/dialogue/speech_bubble_controller.h"
#include "plugins/tray/client/tray_client.h"
#include "plugins/tray/client/tray_event.h"
#include "plugins/window_manager/client/window_event.h"
#include "plugins/window_manager/client/window_manager_client.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/scheduler/frame_scheduler.h"
#include "toolkit/widgets/framework/build_owner.h"
#include "toolkit/widgets/gesture_detector.h"
#include "toolkit/widgets/listenable_builder.h"
#include "toolkit/widgets/listener.h"
#include "toolkit/widgets/positioned.h"
#include "toolkit/widgets/sized_box.h"
#include "toolkit/widgets/stack.h"

namespace app {

using plugins::tray::TrayClient;
using plugins::tray::TrayEvent;
using plugins::window_manager::WindowEvent;
using plugins::window_manager::WindowManagerClient;
using toolkit::Future;

// Every await below is of a named future: GCC's coroutines mishandle temporaries inside an await
// expression. Each coroutine takes a strong handle on the state before its first await, so that
// `this` stays valid while it waits, also after the screen left the tree.

namespace {

constexpr toolkit::Duration kTypingInterval = toolkit::milliseconds(18);
constexpr toolkit::Duration kAutoAdvanceDelay = toolkit::seconds(4);
constexpr double kBubbleInset = 8;
constexpr double kBubbleMaxWidth = kPimletWindowSize - 2 * kBubbleInset;

std::int64_t localNowMilliseconds() {
  return getMopiTime().localMilliseconds();
}

}  // namespace

std::shared_ptr<OverlayScreenState> OverlayScreenState::_self() {
  return std::static_pointer_cast<OverlayScreenState>(shared_from_this());
}

std::weak_ptr<OverlayScreenState> OverlayScreenState::_weakSelf() {
  return _self();
}

bool OverlayScreenState::dialogueActive() const {
  return _dialogue->isActive();
}

PimletCharacterLayerState* OverlayScreenState::characterLayer() const {
  return _characterLayerKey->currentState<PimletCharacterLayerState>();
}

DialoguePools OverlayScreenState::_pools() const {
  return dialoguePoolsFor(widget().state.characterType());
}

void OverlayScreenState::initState() {
  _dialogue = std::make_shared<DialogueSequenceController>();
  _bubbleController = std::make_shared<SpeechBubbleController>();
  const std::weak_ptr<OverlayScreenState> weak = _weakSelf();
  // The controllers outlive no call of theirs into a screen that is gone: each callback holds
  // the screen weakly.
  const auto start = [weak](auto operation) {
    return [weak, operation] {
      if (const auto self = weak.lock()) {
        Future<void> started = operation(*self);
        (void)started;
      }
    };
  };
  _trayController = PimletTrayController::create(
      {.onShow = start([](OverlayScreenState& self) { return self._showWindow(); }),
       .onHide = start([](OverlayScreenState& self) { return self._hideWindow(); }),
       .onSelectCharacter =
           [weak](MopiCharacterType type) {
             if (const auto self = weak.lock()) {
               Future<void> started = self->_selectCharacter(type);
               (void)started;
             }
           },
       .onQuit = start([](OverlayScreenState& self) { return self._quit(); }),
       .visible = true});
  _walkController = PimletWalkController::create(
      {.canWalk =
           [weak] {
             const auto self = weak.lock();
             return self != nullptr && !self->dialogueActive();
           },
       .onWalkStart =
           [weak](bool facingLeft, bool running) {
             const auto self = weak.lock();
             if (self == nullptr) {
               return;
             }
             if (PimletCharacterLayerState* layer = self->characterLayer()) {
               layer->startWalking(facingLeft, running);
             }
           },
       .onWalkEnd =
           [weak] {
             if (const auto self = weak.lock()) {
               self->_onWalkEnd();
             }
           }});

  _trayListener = TrayClient::instance().addListener([weak](const TrayEvent& event) {
    if (const auto self = weak.lock()) {
      self->handleTrayEvent(event);
    }
  });
  _windowListener = WindowManagerClient::instance().addListener([weak](const WindowEvent& event) {
    if (const auto self = weak.lock()) {
      self->onWindowEvent(event);
    }
  });
  Future<void> preventClose = WindowManagerClient::instance().setPreventClose(true);
  (void)preventClose;
  Future<void> trayReady = _trayController->init();
  (void)trayReady;
  _dialogueListener = _dialogue->addListener([weak] {
    if (const auto self = weak.lock()) {
      self->_onDialogueEnded();
    }
  });
  _afterNextFrame([](OverlayScreenState& self) {
    self._playIntroDialogue();
    Future<void> clickThrough = self._initClickThrough();
    (void)clickThrough;
  });
}

void OverlayScreenState::dispose() {
  _trayListener.cancel();
  _windowListener.cancel();
  _dialogueListener.cancel();
  _walkController->dispose();
  Future<void> saved = _persistCurrentState();
  (void)saved;
}

void OverlayScreenState::_afterNextFrame(std::function<void(OverlayScreenState&)> callback) {
  if (!mounted()) {
    return;
  }
  toolkit::FrameScheduler& scheduler = context().owner().frameScheduler();
  scheduler.addPostFrameCallback(
      [weak = _weakSelf(), callback = std::move(callback)](toolkit::TimePoint) {
        if (const auto self = weak.lock()) {
          callback(*self);
        }
      });
  scheduler.scheduleFrame();
}

toolkit::WidgetRef OverlayScreenState::build(toolkit::BuildContext&) {
  const PimletState& state = widget().state;
  const std::weak_ptr<OverlayScreenState> weak = _weakSelf();
  auto layer = PimletCharacterLayer::make({.key = _characterLayerKey,
                                           .characterType = state.characterType(),
                                           .variant = state.variant(),
                                           .height = kCharacterHeight,
                                           .onTap =
                                               [weak] {
                                                 if (const auto self = weak.lock()) {
                                                   self->_handleMopiTap();
                                                 }
                                               },
                                           .speed = _speed,
                                           .showHitRegion = _showHitRegion,
                                           .onWalkRequested =
                                               [weak] {
                                                 if (const auto self = weak.lock()) {
                                                   self->_handleWalkRequested();
                                                 }
                                               }});
  // Only this part follows the dialogue: a new line rebuilds the bubble, not the character.
  auto bubble = toolkit::Positioned::make(
      {.left = kBubbleInset,
       .right = kBubbleInset,
       .bottom = kCharacterHeight - _bubbleCharacterOverlap,
       .child = toolkit::ListenableBuilder::make(
           {.listenable = _dialogue, .builder = [weak](toolkit::BuildContext&) {
              const auto self = weak.lock();
              return self ? self->_buildBubble() : toolkit::SizedBox::make({});
            }})});
  auto area = toolkit::SizedBox::make(
      {.width = kPimletWindowSize,
       .height = kPimletWindowSize,
       .child = toolkit::Stack::make({.alignment = toolkit::Alignment::bottomCenter,
                                      .clip = toolkit::Clip::none,
                                      .children = {std::move(layer), std::move(bubble)}})});
  auto dragArea =
      toolkit::GestureDetector::make({.onPanStart =
                                          [](const toolkit::DragStartDetails&) {
                                            Future<void> moving =
                                                WindowManagerClient::instance().startDragging();
                                            (void)moving;
                                          },
                                      .behavior = toolkit::HitTestBehavior::translucent,
                                      .child = std::move(area)});
  const auto resume = [weak](const toolkit::PointerEvent&) {
    if (const auto self = weak.lock()) {
      Future<void> resumed = self->_walkController->resume();
      (void)resumed;
    }
  };
  return toolkit::Listener::make({.onPointerDown =
                                      [weak](const toolkit::PointerEvent&) {
                                        if (const auto self = weak.lock()) {
                                          self->_walkController->suspend();
                                        }
                                      },
                                  .onPointerUp = resume,
                                  .onPointerCancel = resume,
                                  .behavior = toolkit::HitTestBehavior::translucent,
                                  .child = std::move(dragArea)});
}

toolkit::WidgetRef OverlayScreenState::_buildBubble() const {
  const DialogueLineRef line = _dialogue->currentLine();
  if (!_dialogue->isActive() || line == nullptr) {
    return toolkit::SizedBox::make({});
  }
  const std::weak_ptr<DialogueSequenceController> dialogue = _dialogue;
  return SpeechBubble::make({.text = line->forDisplay(widget().state.playerName()),
                             .onComplete =
                                 [dialogue] {
                                   const auto controller = dialogue.lock();
                                   if (controller && controller->isActive()) {
                                     controller->advance();
                                   }
                                 },
                             .typingInterval = kTypingInterval,
                             .maxWidth = kBubbleMaxWidth,
                             .controller = _bubbleController,
                             .autoAdvanceDelay = kAutoAdvanceDelay});
}

void OverlayScreenState::_handleMopiTap() {
  if (dialogueActive()) {
    _bubbleController->tap();
    return;
  }
  if (_lastDialogueEndedAt) {
    // A clock set back gives a negative difference, which counts as too soon as well.
    const std::int64_t sinceEnd = localNowMilliseconds() - *_lastDialogueEndedAt;
    if (sinceEnd < kTapPauseAfterDialogueMs) {
      return;
    }
  }
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->playHappyReaction();
  }
  _startGreeting();
}

void OverlayScreenState::_startGreeting() {
  if (std::optional<DialogueSequence> sequence = _dialogueHelper.pickGreetingSequence(_pools())) {
    _dialogue->play(std::move(*sequence));
  }
}

void OverlayScreenState::_playIntroDialogue() {
  if (!mounted() || dialogueActive()) {
    return;
  }
  const PimletCharacterLayerState* layer = characterLayer();
  const MopiFlowType flowType = layer ? layer->flowType() : MopiFlowType::defaultIdleZimby;
  if (std::optional<DialogueSequence> sequence =
          _dialogueHelper.introSequenceForFlow(flowType, _pools())) {
    _dialogue->play(std::move(*sequence));
  }
}

void OverlayScreenState::_onDialogueEnded() {
  if (!dialogueActive()) {
    _lastDialogueEndedAt = localNowMilliseconds();
  }
}

void OverlayScreenState::_handleWalkRequested() {
  Future<void> walk = _walkController->maybeStartWalk();
  (void)walk;
}

void OverlayScreenState::_onWalkEnd() {
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->returnToIdle();
  }
  Future<void> saved = _persistCurrentState();
  (void)saved;
}

void OverlayScreenState::handleTrayEvent(const TrayEvent& event) {
  switch (event.kind) {
    case TrayEvent::Kind::iconPressed:
      _popUpTrayMenu();
      return;
    case TrayEvent::Kind::iconReleased:
      return;
    case TrayEvent::Kind::menuItemClicked:
      _trayController->handleMenuItemClick(event.item);
      return;
  }
}

void OverlayScreenState::_popUpTrayMenu() {
  Future<void> shown = TrayClient::instance().popUpContextMenu(true);
  (void)shown;
}

void OverlayScreenState::onWindowEvent(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEvent::Kind::closeRequested:
      onWindowClose();
      return;
    case WindowEvent::Kind::moved:
      onWindowMoved();
      return;
  }
}

void OverlayScreenState::onWindowClose() {
  Future<void> hidden = _hideWindow();
  (void)hidden;
}

void OverlayScreenState::onWindowMoved() {
  // A walk's own steps are saved once, at its end; a drag while it is held is saved here.
  if (_walkController->isWalking() && !_walkController->isSuspended()) {
    return;
  }
  Future<void> saved = _persistCurrentState();
  (void)saved;
}

Future<PimletState> OverlayScreenState::_stateWithWindowPosition(PimletState state) {
  Future<toolkit::Offset> read = pimletWindowPosition();
  const toolkit::Offset position = co_await read;
  co_return state.copyWith({.windowX = position.dx, .windowY = position.dy});
}

Future<void> OverlayScreenState::_persistCurrentState() {
  const auto keepAlive = _self();
  const auto onStateChanged = widget().onStateChanged;
  Future<PimletState> positioned = _stateWithWindowPosition(widget().state);
  const PimletState state = co_await positioned;
  if (onStateChanged) {
    onStateChanged(state);
  }
  Future<void> saved = PimletBootstrap::persist(state);
  co_await saved;
}

Future<void> OverlayScreenState::_selectCharacter(MopiCharacterType type) {
  const auto keepAlive = _self();
  const PimletState current = widget().state;
  if (type == current.characterType()) {
    co_return;
  }
  _dialogue->end();
  const PimletState changed =
      current.copyWith({.characterType = type, .variant = CharacterVariant::defaultt});
  if (widget().onStateChanged) {
    widget().onStateChanged(changed);
  }
  Future<void> saved = PimletBootstrap::persist(changed);
  co_await saved;
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->resetFlowForTimeOfDay();
  }
  Future<void> menu = _trayController->setDebugGreetings({});
  (void)menu;
  _afterNextFrame([](OverlayScreenState& self) { self._playIntroDialogue(); });
}

Future<void> OverlayScreenState::_showWindow() {
  const auto keepAlive = _self();
  Future<void> shown = setPimletWindowVisible(true);
  co_await shown;
  Future<void> menu = _trayController->setVisible(true);
  co_await menu;
}

Future<void> OverlayScreenState::_hideWindow() {
  const auto keepAlive = _self();
  Future<void> hidden = setPimletWindowVisible(false);
  co_await hidden;
  Future<void> menu = _trayController->setVisible(false);
  co_await menu;
  Future<void> saved = _persistCurrentState();
  co_await saved;
}

Future<void> OverlayScreenState::_quit() {
  const auto keepAlive = _self();
  // The user asked to quit: a failed save or icon removal is logged and the process still ends.
  try {
    Future<void> saved = _persistCurrentState();
    co_await saved;
  } catch (...) {
    toolkit::debugLog(failureLine(kQuitSaveFailurePrefix, std::current_exception()));
  }
  try {
    Future<void> removed = TrayClient::instance().removeIcon();
    co_await removed;
  } catch (...) {
    toolkit::debugLog(failureLine(kQuitIconFailurePrefix, std::current_exception()));
  }
  toolkit::EngineBinding::instance().exitProcess(0);
}

Future<void> OverlayScreenState::_initClickThrough() {
  const auto keepAlive = _self();
  Future<void> enabled = PimletOverlayChannel::instance().enableClickThrough();
  co_await enabled;
  _reportInteractiveRegion();
}

void OverlayScreenState::_reportInteractiveRegion() {
  Future<void> sent = PimletOverlayChannel::instance().setInteractiveRect(_interactiveRect);
  (void)sent;
}

}  // namespace app
