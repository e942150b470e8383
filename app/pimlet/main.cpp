#include "app/pimlet/main.h"

#include <exception>
#include <memory>
#include <optional>

#include "app/pimlet/failure_line.h"
#include "app/pimlet/pimlet_app.h"
#include "app/pimlet/pimlet_app_view.h"
#include "app/pimlet/pimlet_bootstrap.h"
#include "app/pimlet/pimlet_window.h"
#include "app/views/dialogue/speech_bubble.h"
#include "plugins/screen/client/screen_client.h"
#include "plugins/tray/client/tray_client.h"
#include "plugins/window_manager/client/window_manager_client.h"
#include "toolkit/async/unawaited.h"
#include "toolkit/binding/engine_binding.h"
#include "toolkit/foundation/debug_log.h"
#include "toolkit/text/font.h"
#include "toolkit/text/font_collection.h"

namespace app {

using toolkit::Future;

// Every await below is of a named future: GCC's coroutines mishandle temporaries inside an await
// expression.

namespace {

PimletState defaultState() {
  return PimletState(MopiCharacterType::fusto, CharacterVariant::defaultt, std::nullopt,
                     std::nullopt, std::nullopt);
}

Future<PimletState> loadState() {
  try {
    Future<PimletState> loaded = PimletBootstrap::init();
    co_return co_await loaded;
  } catch (...) {
    toolkit::debugLog(failureLine(kStateLoadFailurePrefix, std::current_exception()));
  }
  co_return defaultState();
}

Future<void> setUpWindow(std::optional<double> left, std::optional<double> top) {
  try {
    Future<void> setUp = initPimletWindow(left, top);
    co_await setUp;
  } catch (...) {
    toolkit::debugLog(failureLine(kWindowSetUpFailurePrefix, std::current_exception()));
  }
}

// The bubble's font from the engine's asset folder; without it the bubble's text cannot be laid
// out, and the character is still shown.
Future<std::shared_ptr<const toolkit::FontCollection>> loadFonts() {
  auto fonts = std::make_shared<toolkit::FontCollection>();
  try {
    Future<toolkit::Bytes> read =
        toolkit::EngineBinding::instance().assets().load(kBubbleFontAsset);
    toolkit::Bytes bytes = co_await read;
    fonts->add(SpeechBubble::textStyle().fontFamily, toolkit::Font::fromBytes(std::move(bytes)));
  } catch (...) {
    toolkit::debugLog(failureLine(kFontLoadFailurePrefix, std::current_exception()));
  }
  co_return fonts;
}

// The binding of the app that `startPimletApp` started, for the life of the process.
std::unique_ptr<toolkit::EngineBinding>& runningBinding() {
  static std::unique_ptr<toolkit::EngineBinding> binding;
  return binding;
}

}  // namespace

Future<void> main() {
  Future<PimletState> loaded = loadState();
  const PimletState state = co_await loaded;
  Future<void> windowReady = setUpWindow(state.windowX(), state.windowY());
  co_await windowReady;
  Future<std::shared_ptr<const toolkit::FontCollection>> fontsLoaded = loadFonts();
  std::shared_ptr<const toolkit::FontCollection> fonts = co_await fontsLoaded;
  // The plug-in clients the view reaches are made before it, so that the view goes first when
  // the binding lets go of its services: its disposal still reaches them.
  toolkit::EngineBinding& binding = toolkit::EngineBinding::instance();
  plugins::window_manager::WindowManagerClient::instance();
  plugins::screen::ScreenClient::instance();
  plugins::tray::TrayClient::instance();
  binding.service<PimletAppView>().show(PimletApp::make({.state = state}), std::move(fonts));
}

PimletResult startPimletApp(const PimletEngineApi* api) noexcept {
  if (toolkit::EngineBinding::instanceOrNull() != nullptr) {
    return PIMLET_RESULT_FAILED;
  }
  std::unique_ptr<toolkit::EngineBinding> binding = toolkit::EngineBinding::tryCreate(api);
  if (binding == nullptr) {
    return PIMLET_RESULT_INCOMPATIBLE;
  }
  runningBinding() = std::move(binding);
  try {
    toolkit::startUnawaited(main());
  } catch (...) {
    toolkit::debugLog(failureLine("Pimlet: the start failed: ", std::current_exception()));
  }
  return PIMLET_RESULT_OK;
}

void stopPimletApp() noexcept {
  runningBinding().reset();
}

}  // namespace app
