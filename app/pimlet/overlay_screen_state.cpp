/*
 * Runs the overlay screen: initState wires the dialogue, tray and walk controllers and the tray
 * and window plug-in listeners, and build stacks the pointer, drag, character and bubble layers.
 * Taps, tray items and window events are turned into dialogue, walk, visibility and save
 * operations, all reading the current state from the widget. Every save goes through
 * _persistCurrentState, which adds the window's current position, hands the result to
 * onStateChanged and then persists it. After the first frame the intro dialogue plays and
 * click-through is enabled with the character's tap box as the interactive region. dispose cancels
 * the listeners, disposes the walk controller and starts one last save.
 */
#include "app/pimlet/overlay_screen_state.h"

#include <chrono>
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
#include "app/views/dialogue/dialogue_sequence_controller.h"
#include "app/views/dialogue/speech_bubble.h"
#include "app/views/dialogue/speech_bubble_controller.h"
#include "plugins/tray/client/tray_client.h"
#include "plugins/tray/client/tray_event.h"
#include "plugins/window_manager/client/window_event.h"
#include "plugins/window_manager/client/window_manager_client.h"
#include "toolkit/async/event_loop.h"
#include "toolkit/async/unawaited.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/shared_self.h"
#include "toolkit/foundation/weak_callback.h"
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
using toolkit::startUnawaited;
using toolkit::weakCallback;
using Self = OverlayScreenState;

// Every await below is of a named future: GCC's coroutines mishandle temporaries inside an await
// expression. Each coroutine takes a strong handle on the state before its first await, so that
// `this` stays valid while it waits, also after the screen left the tree.

namespace {

// The bubble's typing interval; the line below is how long a finished line waits before it
// advances by itself.
constexpr toolkit::Duration kTypingInterval = toolkit::milliseconds(18);
constexpr toolkit::Duration kAutoAdvanceDelay = toolkit::seconds(4);
// The bubble keeps 8 from each window edge, so in the 300-wide window it is at most 300 - 2 * 8 =
// 284 wide.
constexpr double kBubbleInset = 8;
constexpr double kBubbleMaxWidth = kPimletWindowSize - 2 * kBubbleInset;

// The pause after a dialogue is timed on the monotonic clock, which neither a new zone offset nor
// a wall clock set back moves.
toolkit::TimePoint monotonicNow() {
  return toolkit::EventLoop::current().monotonicNow();
}

}  // namespace

// Taps, the walk controller's canWalk and the intro dialogue all branch on this.
bool OverlayScreenState::dialogueActive() const {
  return _dialogue->isActive();
}

// May be null, for example before the layer is mounted, so every caller here checks before use.
PimletCharacterLayerState* OverlayScreenState::characterLayer() const {
  return _characterLayerKey->currentState<PimletCharacterLayerState>();
}

// Looked up on each call from the widget's current character type, so after a character switch the
// next greeting comes from the new character's pools.
DialoguePools OverlayScreenState::_pools() const {
  return dialoguePoolsFor(widget().state.characterType());
}

// The controllers, the plug-ins and the dialogue may call back into a screen that is gone: every
// callback handed to them holds the screen weakly.
void OverlayScreenState::initState() {
  // The dialogue controller must exist before the walk controller and the dialogue listener below,
  // because canWalk and _onDialogueEnded both read _dialogue.
  _dialogue = std::make_shared<DialogueSequenceController>();
  _bubbleController = std::make_shared<SpeechBubbleController>();
  const std::weak_ptr<OverlayScreenState> weak = toolkit::weakSelf(*this);
  // Each tray item only starts its coroutine unawaited, so the tray's callback returns at once.
  _trayController = PimletTrayController::create(
      {.onShow = weakCallback(weak, [](Self& self) { startUnawaited(self._showWindow()); }),
       .onHide = weakCallback(weak, [](Self& self) { startUnawaited(self._hideWindow()); }),
       .onSelectCharacter = weakCallback(
           weak,
           [](Self& self, MopiCharacterType type) { startUnawaited(self._selectCharacter(type)); }),
       .onQuit = weakCallback(weak, [](Self& self) { startUnawaited(self._quit()); }),
       .visible = true});
  // Walks are allowed only while no dialogue plays; starts and ends come back through
  // _startWalking and _onWalkEnd to the character layer.
  _walkController = PimletWalkController::create(
      {.canWalk = weakCallback(weak, [](const Self& self) { return !self.dialogueActive(); }),
       .onWalkStart = weakCallback(weak, &Self::_startWalking),
       .onWalkEnd = weakCallback(weak, &Self::_onWalkEnd)});
  // The subscriptions are kept in members so that dispose can cancel them.
  _trayListener = TrayClient::instance().addListener(weakCallback(weak, &Self::handleTrayEvent));
  _windowListener =
      WindowManagerClient::instance().addListener(weakCallback(weak, &Self::onWindowEvent));
  // With closing prevented, a close request arrives as a closeRequested event, which onWindowClose
  // turns into hiding the window.
  startUnawaited(WindowManagerClient::instance().setPreventClose(true));
  startUnawaited(_trayController->init());
  // The listener is called on every dialogue change; _onDialogueEnded itself filters for the
  // change that ends the dialogue.
  _dialogueListener = _dialogue->addListener(weakCallback(weak, &Self::_onDialogueEnded));
  // Deferred past the first frame so that the character layer is built and its key resolves,
  // letting the intro use the layer's flow type.
  _afterNextFrame([](Self& self) {
    self._playIntroDialogue();
    startUnawaited(self._initClickThrough());
  });
}

// The listeners are cancelled first so no event reaches the screen during teardown; the final save
// keeps the state alive through its own strong handle.
void OverlayScreenState::dispose() {
  _trayListener.cancel();
  _windowListener.cancel();
  _dialogueListener.cancel();
  _walkController->dispose();
  startUnawaited(_persistCurrentState());
}

// Does nothing once unmounted, since there is then no context to reach the scheduler through.
void OverlayScreenState::_afterNextFrame(std::function<void(OverlayScreenState&)> callback) {
  if (!mounted()) {
    return;
  }
  toolkit::FrameScheduler& scheduler = context().owner().frameScheduler();
  scheduler.addPostFrameCallback(weakCallback(
      toolkit::weakSelf(*this),
      [callback = std::move(callback)](Self& self, toolkit::TimePoint) { callback(self); }));
  // The frame is requested so the callback also runs when nothing else would have scheduled one.
  scheduler.scheduleFrame();
}

// From the outside in: a press anywhere holds the walk, so that the window can be dragged, and
// its release lets the walk go on; a drag moves the window; inside, the character and, above it,
// the bubble.
toolkit::WidgetRef OverlayScreenState::build(toolkit::BuildContext&) {
  const std::weak_ptr<OverlayScreenState> weak = toolkit::weakSelf(*this);
  // Shared by release and cancel, so a pointer the system cancels resumes the walk just like a
  // release.
  const auto resumeWalk = weakCallback(weak, [](Self& self, const toolkit::PointerEvent&) {
    startUnawaited(self._walkController->resume());
  });
  auto area = toolkit::SizedBox::make(
      {.width = kPimletWindowSize,
       .height = kPimletWindowSize,
       .child = toolkit::Stack::make({.alignment = toolkit::Alignment::bottomCenter,
                                      .clip = toolkit::Clip::none,
                                      .children = {_buildCharacterLayer(), _buildBubbleArea()}})});
  auto dragArea = toolkit::GestureDetector::make(
      {.onPanStart =
           [](const toolkit::DragStartDetails&) {
             // A pan hands the drag over to the window manager; the resulting move comes back as a
             // moved window event.
             startUnawaited(WindowManagerClient::instance().startDragging());
           },
       .behavior = toolkit::HitTestBehavior::translucent,
       .child = std::move(area)});
  return toolkit::Listener::make(
      {.onPointerDown = weakCallback(
           weak, [](Self& self, const toolkit::PointerEvent&) { self._walkController->suspend(); }),
       .onPointerUp = resumeWalk,
       .onPointerCancel = resumeWalk,
       .behavior = toolkit::HitTestBehavior::translucent,
       .child = std::move(dragArea)});
}

toolkit::WidgetRef OverlayScreenState::_buildCharacterLayer() {
  const PimletState& state = widget().state;
  const std::weak_ptr<OverlayScreenState> weak = toolkit::weakSelf(*this);
  // The global key keeps the same layer state across rebuilds, which is what characterLayer finds.
  return PimletCharacterLayer::make(
      {.key = _characterLayerKey,
       .characterType = state.characterType(),
       .variant = state.variant(),
       .height = kCharacterHeight,
       .onTap = weakCallback(weak, &Self::_handleMopiTap),
       .speed = _speed,
       .showHitRegion = _showHitRegion,
       .onWalkRequested = weakCallback(weak, &Self::_handleWalkRequested)});
}

// Only this part follows the dialogue: a new line rebuilds the bubble, not the character.
toolkit::WidgetRef OverlayScreenState::_buildBubbleArea() {
  // The bottom edge sits at 210 - 54.5 = 155.5 above the window's bottom, so the bubble reaches
  // 54.5 down over the character view.
  return toolkit::Positioned::make(
      {.left = kBubbleInset,
       .right = kBubbleInset,
       .bottom = kCharacterHeight - _bubbleCharacterOverlap,
       .child = toolkit::ListenableBuilder::make(
           {.listenable = _dialogue,
            .builder = weakCallback(
                toolkit::weakSelf(*this),
                [](const Self& self, toolkit::BuildContext&) { return self._buildBubble(); })})});
}

toolkit::WidgetRef OverlayScreenState::_buildBubble() const {
  const DialogueLineRef line = _dialogue->currentLine();
  if (!_dialogue->isActive() || line == nullptr) {
    // No running dialogue or no current line gives an empty box, so no bubble is drawn.
    return toolkit::SizedBox::make({});
  }
  // The player's name is filled into the line at display time; onComplete re-checks isActive
  // because the dialogue may have been ended, for example by a character switch, while the line
  // was still typing.
  return SpeechBubble::make({.text = line->forDisplay(widget().state.playerName()),
                             .onComplete = weakCallback(_dialogue,
                                                        [](DialogueSequenceController& dialogue) {
                                                          if (dialogue.isActive()) {
                                                            dialogue.advance();
                                                          }
                                                        }),
                             .typingInterval = kTypingInterval,
                             .maxWidth = kBubbleMaxWidth,
                             .controller = _bubbleController,
                             .autoAdvanceDelay = kAutoAdvanceDelay});
}

// A tap during a dialogue goes to the bubble. Otherwise a tap within 100 ms of the last dialogue's
// end is dropped: ended at 5.00 s and tapped at 5.06 s gives 60 ms, under 100, so nothing happens.
void OverlayScreenState::_handleMopiTap() {
  if (dialogueActive()) {
    _bubbleController->tap();
    return;
  }
  if (_lastDialogueEndedAt) {
    // On the monotonic clock: setting the wall clock back cannot stretch the pause.
    if (monotonicNow() - *_lastDialogueEndedAt <
        std::chrono::milliseconds(kTapPauseAfterDialogueMs)) {
      return;
    }
  }
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->playHappyReaction();
  }
  _startGreeting();
}

void OverlayScreenState::_startGreeting() {
  // The helper may pick nothing; then the tap gives only the happy reaction.
  if (std::optional<DialogueSequence> sequence = _dialogueHelper.pickGreetingSequence(_pools())) {
    _dialogue->play(std::move(*sequence));
  }
}

// Re-checks mounted because it runs after a frame; a running dialogue is never interrupted.
// Without a layer the default idle flow chooses the intro.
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

// Only a change that leaves the dialogue inactive records the time that the tap pause measures
// from.
void OverlayScreenState::_onDialogueEnded() {
  if (!dialogueActive()) {
    _lastDialogueEndedAt = monotonicNow();
  }
}

void OverlayScreenState::_handleWalkRequested() {
  // The walk controller decides whether to walk, through canWalk among others.
  startUnawaited(_walkController->maybeStartWalk());
}

void OverlayScreenState::_startWalking(bool facingLeft, bool running) {
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->startWalking(facingLeft, running);
  }
}

void OverlayScreenState::_onWalkEnd() {
  if (PimletCharacterLayerState* layer = characterLayer()) {
    layer->returnToIdle();
  }
  // A walk's steps are saved once here, since onWindowMoved skips moves of a walk that is not
  // held.
  startUnawaited(_persistCurrentState());
}

void OverlayScreenState::handleTrayEvent(const TrayEvent& event) {
  // A press opens the tray menu, a release does nothing, and a clicked item goes to the tray
  // controller.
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
  startUnawaited(TrayClient::instance().popUpContextMenu(true));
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
  startUnawaited(_hideWindow());
}

// For example, walking and not held skips the save; walking but held by a press saves; not walking
// saves.
void OverlayScreenState::onWindowMoved() {
  // A walk's own steps are saved once, at its end; a drag while it is held is saved here.
  if (_walkController->isWalking() && !_walkController->isSuspended()) {
    return;
  }
  startUnawaited(_persistCurrentState());
}

// Only the window coordinates change; every other field of the given state is kept.
Future<PimletState> OverlayScreenState::_stateWithWindowPosition(PimletState state) {
  Future<toolkit::Offset> read = pimletWindowPosition();
  const toolkit::Offset position = co_await read;
  co_return state.copyWith({.windowX = position.dx, .windowY = position.dy});
}

Future<void> OverlayScreenState::_persistCurrentState() {
  const auto keepAlive = toolkit::sharedSelf(*this);
  // Copied before the await, so the callback of the widget at the start is used even if the widget
  // changes while the position is read; the root view gets the state before it is written.
  const auto onStateChanged = widget().onStateChanged;
  Future<PimletState> positioned = _stateWithWindowPosition(widget().state);
  const PimletState state = co_await positioned;
  if (onStateChanged) {
    onStateChanged(state);
  }
  Future<void> saved = PimletBootstrap::persist(state);
  co_await saved;
}

// Choosing the current type does nothing. Otherwise the dialogue ends, the variant goes back to
// the default, and the flow reset, the cleared debug greetings and the intro after the next frame
// only follow a successful save.
Future<void> OverlayScreenState::_selectCharacter(MopiCharacterType type) {
  const auto keepAlive = toolkit::sharedSelf(*this);
  // Copied by value, because widget() may change while the save is awaited.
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
  startUnawaited(_trayController->setDebugGreetings({}));
  _afterNextFrame([](OverlayScreenState& self) { self._playIntroDialogue(); });
}

Future<void> OverlayScreenState::_showWindow() {
  const auto keepAlive = toolkit::sharedSelf(*this);
  Future<void> shown = setPimletWindowVisible(true);
  co_await shown;
  Future<void> menu = _trayController->setVisible(true);
  co_await menu;
}

// Hiding also saves, so the position at the moment of hiding is stored.
Future<void> OverlayScreenState::_hideWindow() {
  const auto keepAlive = toolkit::sharedSelf(*this);
  Future<void> hidden = setPimletWindowVisible(false);
  co_await hidden;
  Future<void> menu = _trayController->setVisible(false);
  co_await menu;
  Future<void> saved = _persistCurrentState();
  co_await saved;
}

// Each step has its own try, so a failed save still lets the icon be removed, and exitProcess(0)
// is reached in every case.
Future<void> OverlayScreenState::_quit() {
  const auto keepAlive = toolkit::sharedSelf(*this);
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

// The interactive region is sent only after click-through is on.
Future<void> OverlayScreenState::_initClickThrough() {
  const auto keepAlive = toolkit::sharedSelf(*this);
  Future<void> enabled = PimletOverlayChannel::instance().enableClickThrough();
  co_await enabled;
  _reportInteractiveRegion();
}

void OverlayScreenState::_reportInteractiveRegion() {
  // The rectangle spans 101 to 199 by 153 to 300: a 98 x 147 box at the bottom centre of the
  // window; the bubble's area is not part of it.
  startUnawaited(PimletOverlayChannel::instance().setInteractiveRect(_interactiveRect));
}

}  // namespace app
