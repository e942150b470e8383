#include "engine/windows/windows_engine.h"

#include <algorithm>
#include <cstring>

#include "engine/common/utf8_path.h"
#include "engine/windows/display_vsync.h"
#include "engine/windows/program_folders.h"
#include "win32/debug_console.h"
#include "win32/system_error_text.h"

namespace engine {

using Owner = TaskQueue::Owner;
using win32::systemErrorText;
using win32::writeDebugLine;

namespace {

// Engine work left when the engine goes (replies owed to plug-ins) runs, up to this many items,
// so work that keeps posting more cannot hold the shutdown.
constexpr int shutdownWorkLimit = 10'000;

// A frame whose vsync is nearer than the shortest wait a timer can make (`SetTimer` raises any
// delay to USER_TIMER_MINIMUM) runs now, with its vsync's time, rather than a timer's minimum
// late; the frame after it still waits for the vsync after. A timer may also come a little
// before the vsync it was set for (its clock is not the performance counter).
constexpr Duration frameEarlyTolerance{USER_TIMER_MINIMUM * 1'000};

PimletEngineProject copyOf(const PimletEngineProject& project) {
  // Only the part the caller's struct covers; the rest counts as zero.
  PimletEngineProject copy{};
  std::memcpy(&copy, &project, std::min<std::size_t>(project.struct_size, sizeof(copy)));
  copy.struct_size = sizeof(copy);
  return copy;
}

bool isEmpty(const wchar_t* text) {
  return text == nullptr || text[0] == L'\0';
}

}  // namespace

WindowsEngine::WindowsEngine() : EngineCore(performanceClock) {}

std::unique_ptr<WindowsEngine> WindowsEngine::start(int32_t width, int32_t height,
                                                    const PimletEngineProject& project) {
  std::unique_ptr<WindowsEngine> engine(new WindowsEngine());
  std::string failure;
  if (!engine->open(width, height, project, failure)) {
    writeDebugLine("Engine: " + failure);
    return nullptr;
  }
  return engine;
}

bool WindowsEngine::open(int32_t width, int32_t height, const PimletEngineProject& given,
                         std::string& failure) {
  const PimletEngineProject project = copyOf(given);
  _wake = WakeScheduler::create([this] { runDueWork(); });
  if (!_wake) {
    failure = "cannot make its message window (" + systemErrorText(GetLastError()) + ")";
    return false;
  }
  EngineView::Delegate delegate;
  delegate.metricsChanged = [this](const PimletWindowMetrics& metrics) {
    setWindowMetrics(metrics);
  };
  delegate.pointer = [this](PimletPointerPhase phase, double x, double y) {
    PimletPointerEvent event{};
    event.struct_size = sizeof(event);
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.timestamp_us = now().count();
    queuePointerEvent(event);
  };
  _view = EngineView::create(width, height, std::move(delegate));
  if (!_view) {
    failure = "cannot make its view window (" + systemErrorText(GetLastError()) + ")";
    return false;
  }
  setInitialWindowMetrics(_view->metrics());
  refreshVsync();

  const std::filesystem::path program = programFile();
  const std::filesystem::path folder = program.parent_path();
  _programFolder = utf8FromPath(folder);
  if (!isEmpty(project.assets_path)) {
    _assets = AssetFolder(resolveAgainst(folder, project.assets_path));
  }
  // The text data file is accepted and not needed: the app's text runs without it.
  if (const auto data = engine::applicationDataFolder(program)) {
    _applicationDataFolder = utf8FromPath(*data);
  }

  if (isEmpty(project.app_library_path)) {
    failure = "the project names no app library";
    return false;
  }
  const std::filesystem::path library = resolveAgainst(folder, project.app_library_path);
  const std::string entryName = project.entry_point != nullptr && project.entry_point[0] != '\0'
                                    ? project.entry_point
                                    : PIMLET_APP_ENTRY_POINT_NAME;
  const std::string libraryText =
      "cannot start the app library \"" + utf8FromPath(library) + "\": ";
  std::string reason;
  _app = AppLibrary::load(library, entryName, reason);
  if (!_app) {
    failure = libraryText + reason;
    return false;
  }

  std::vector<const char*> argv;
  const int32_t argc = project.entry_point_arguments != nullptr
                           ? std::max(project.entry_point_argument_count, 0)
                           : 0;
  for (int32_t i = 0; i < argc; ++i) {
    argv.push_back(project.entry_point_arguments[i] != nullptr ? project.entry_point_arguments[i]
                                                               : "");
  }
  argv.push_back(nullptr);
  const PimletResult result = _app->entryPoint()(api(), argc, argv.data());
  if (result != PIMLET_RESULT_OK) {
    failure = libraryText + "its entry point failed with result " + std::to_string(result);
    return false;
  }
  return true;
}

WindowsEngine::~WindowsEngine() {
  shutDown();
}

void WindowsEngine::shutDown() {
  if (_shutDown) {
    return;
  }
  _shutDown = true;
  releaseApp();
  // Unloaded while the table still answers: the library's own teardown may call it.
  _app.reset();
  releasePlugins();
  runRemainingWork();
  _delegates.clear();
  _view.reset();
  _wake.reset();
}

void WindowsEngine::releasePlugins() {
  runRemainingWork();
  _messenger.stopSending();
  for (PluginRegistrar* registrar : _registrarOrder) {
    try {
      registrar->runDestructionCallback();
    } catch (...) {
      writeDebugLine({"Engine: the plug-in \"", registrar->name(), "\" failed as it was released"});
    }
  }
}

void WindowsEngine::runRemainingWork() {
  for (int i = 0; i < shutdownWorkLimit && !tasks().empty(); ++i) {
    runGuarded(tasks().takeNext());
  }
}

PluginRegistrar& WindowsEngine::registrar(const std::string& pluginName) {
  auto found = _registrars.find(pluginName);
  if (found != _registrars.end()) {
    return *found->second;
  }
  auto made = std::make_unique<PluginRegistrar>(*this, pluginName);
  PluginRegistrar& result = *made;
  _registrars.emplace(pluginName, std::move(made));
  _registrarOrder.push_back(&result);
  return result;
}

std::optional<LRESULT> WindowsEngine::handleTopLevelMessage(HWND window, UINT message,
                                                            WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (position != nullptr &&
          ((position->flags & SWP_NOSIZE) == 0 || (position->flags & SWP_FRAMECHANGED) != 0)) {
        _view->presenter().invalidate();
        if (_view->presenter().isTransparent()) {
          // Placed afresh from the queue, not inside the call that resized the window.
          tasks().postNow(Owner::engine, [this] { _view->presenter().redraw(); });
        }
      }
      updateLifecycle();
      break;
    }
    case WM_SIZE:
      updateLifecycle();
      break;
    case WM_ENTERSIZEMOVE:
      _view->pointer().moveLoopStarted();
      break;
    case WM_EXITSIZEMOVE:
      _view->pointer().moveLoopEnded();
      break;
    case WM_DPICHANGED:
    case WM_DISPLAYCHANGE:
      refreshVsync();
      break;
    default:
      break;
  }
  // A copy: a delegate may register or unregister delegates.
  const std::vector<Delegate> delegates = _delegates;
  for (const Delegate& entry : delegates) {
    LRESULT result = 0;
    if (entry.delegate(entry.userData, window, message, wparam, lparam, &result) != 0) {
      return result;
    }
  }
  return std::nullopt;
}

void WindowsEngine::registerDelegate(PluginRegistrar& registrar, PimletWindowProcDelegate delegate,
                                     void* userData) {
  if (delegate == nullptr) {
    return;
  }
  for (Delegate& entry : _delegates) {
    if (entry.delegate == delegate && entry.userData == userData) {
      entry.registrar = &registrar;
      return;
    }
  }
  _delegates.push_back(Delegate{&registrar, delegate, userData});
}

void WindowsEngine::unregisterDelegate(PluginRegistrar&, PimletWindowProcDelegate delegate,
                                       void* userData) {
  std::erase_if(_delegates, [&](const Delegate& entry) {
    return entry.delegate == delegate && entry.userData == userData;
  });
}

void WindowsEngine::forceRedraw() {
  tasks().postNow(Owner::engine, [this] {
    if (_view->presenter().hasFrame()) {
      _view->presenter().redraw();
      frameShown();
    }
  });
}

void WindowsEngine::setNextFrameCallback(PimletVoidCallback callback, void* userData) {
  _nextFrameCallback = callback;
  _nextFrameData = userData;
}

void WindowsEngine::runDueWork() {
  if (_running) {
    return;  // a modal loop inside engine work; the outer run plans the next wake-up
  }
  _running = true;
  const TimePoint start = now();
  const TaskQueue::Id batchEnd = tasks().nextId();
  bool frameRun = false;
  for (;;) {
    const std::optional<TimePoint> frameDue = pendingFrame();
    if (!frameRun && frameDue && frameMayRun(*frameDue, start)) {
      frameRun = true;
      deliverDueFrame(*frameDue);
      continue;
    }
    std::optional<TaskQueue::Task> task = tasks().takeNextDue(start, batchEnd);
    if (!task) {
      break;
    }
    runGuarded(*task);
  }
  _running = false;
  planWake();
}

bool WindowsEngine::frameMayRun(TimePoint frameDue, TimePoint start) {
  // In its place by time: after every task due before its vsync, even one not due yet.
  const std::optional<TimePoint> taskDue = tasks().nextDue();
  return frameDue <= start + frameEarlyTolerance && (!taskDue || *taskDue > frameDue);
}

void WindowsEngine::deliverDueFrame(TimePoint vsyncDue) {
  try {
    // The vsync it was asked for, or the latest one when the wake-up came late.
    deliverFrame(std::max(vsyncDue, vsync().latestAtOrBefore(now())));
  } catch (...) {
    writeDebugLine("Engine: a frame failed");
  }
}

void WindowsEngine::runGuarded(const TaskQueue::Task& task) {
  try {
    task();
  } catch (...) {
    // The engine's own deliveries only fail when memory is exhausted; the loop goes on.
    writeDebugLine("Engine: a task failed");
  }
}

void WindowsEngine::planWake() {
  if (_running || !_wake) {
    return;
  }
  std::optional<TimePoint> due = tasks().nextDue();
  const std::optional<TimePoint> frame = pendingFrame();
  if (frame && (!due || *due > *frame)) {
    // A task due before the frame's vsync runs first and wakes the loop itself.
    due = *frame - frameEarlyTolerance;
  }
  _wake->planFor(due, now());
}

void WindowsEngine::updateLifecycle() {
  HWND root = _view->topLevelWindow();
  if (root == nullptr) {
    return;
  }
  const PimletLifecycleState state =
      IsWindowVisible(root) && !IsIconic(root) ? PIMLET_LIFECYCLE_RESUMED : PIMLET_LIFECYCLE_PAUSED;
  if (_lifecycle == state) {
    return;
  }
  _lifecycle = state;
  queueLifecycleState(state);
}

void WindowsEngine::refreshVsync() {
  setVsync(displayVsync(_view->window(), performanceClock));
}

void WindowsEngine::frameShown() {
  PimletVoidCallback callback = _nextFrameCallback;
  void* userData = _nextFrameData;
  if (callback == nullptr) {
    return;
  }
  _nextFrameCallback = nullptr;
  _nextFrameData = nullptr;
  tasks().postNow(Owner::engine, [callback, userData] { callback(userData); });
}

PimletResult WindowsEngine::showFrame(const void* pixels, int32_t width, int32_t height,
                                      int32_t strideBytes) {
  _view->presenter().present(pixels, width, height, strideBytes);
  frameShown();
  return PIMLET_RESULT_OK;
}

void WindowsEngine::readWallClock(std::int64_t* utcMs, std::int64_t* localOffsetMs) const {
  readSystemWallClock(utcMs, localOffsetMs);
}

std::optional<WindowsEngine::Bytes> WindowsEngine::readAsset(const std::string& key) const {
  return _assets.read(key);
}

void WindowsEngine::writeLog(std::string_view line) {
  writeDebugLine(line);
}

void WindowsEngine::endProcess(std::int32_t exitCode) {
  // The plug-ins let go of what they hold (the tray icon) before the process goes.
  releasePlugins();
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace engine
