// The measured app: on the bare app table it changes its frame three times a second, each change
// through one frame request, and asks for no other frames. It measures the time from a request to
// the return of its present (the engine has then handed the pixels to the window system), and
// after the seconds given as its first argument writes the figures to the log and ends the
// process. With "readback" as its second argument it also waits after each present until the
// screen shows the new frame (a pixel that the frame changes, read back from the screen), and
// measures the time from the request to that; the waiting costs CPU, so the CPU figure comes from
// a run without it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/windows/bench_frame.h"
#include "engine/app_abi.h"

namespace {

constexpr std::int64_t changeIntervalUs = 333'333;

class PresentingApp {
 public:
  PresentingApp(const PimletEngineApi* api, int seconds, bool readBack)
      : _api(api), _readBack(readBack) {
    _endUs = now() + std::int64_t{seconds} * 1'000'000;
    PimletAppCallbacks callbacks{};
    callbacks.struct_size = sizeof(callbacks);
    callbacks.user_data = this;
    callbacks.on_frame = [](void* self, int64_t frameTimeUs) noexcept {
      static_cast<PresentingApp*>(self)->frame(frameTimeUs);
    };
    api->set_app_callbacks(api->engine, &callbacks);
    schedule();
  }

 private:
  std::int64_t now() const { return _api->monotonic_now_us(_api->engine); }

  void schedule() {
    _api->post_delayed_task(
        _api->engine, changeIntervalUs,
        [](void* self) noexcept { static_cast<PresentingApp*>(self)->change(); }, this);
  }

  void change() {
    if (now() >= _endUs) {
      finish();
      return;
    }
    _requestedUs = now();
    _api->request_frame(_api->engine);
    schedule();
  }

  void frame(std::int64_t frameTimeUs) {
    _callbackLatenciesUs.push_back(now() - _requestedUs);
    _frameTimeLeadsUs.push_back(frameTimeUs - now());
    PimletWindowMetrics metrics{};
    metrics.struct_size = sizeof(metrics);
    _api->get_window_metrics(_api->engine, &metrics);
    const int width = metrics.physical_width;
    const int height = metrics.physical_height;
    _pixels.resize(static_cast<std::size_t>(width) * height);
    const int step = _step++;
    bench::fillFrame(_pixels.data(), width, height, step);
    // A pixel of the top row at the band's right end: outside the band of the frame before, and
    // outside the body, so it changes with this frame.
    const int probeX = bench::bandStart(width, step) + bench::bandWidth(width) - 2;
    const bool probe = _readBack && probeX < width;
    POINT probeOnScreen{probeX, 2};
    COLORREF before = CLR_INVALID;
    HDC screen = nullptr;
    if (probe) {
      HWND window = FindWindowW(L"EnginePresenter", nullptr);
      RECT bounds{};
      if (window != nullptr && GetWindowRect(window, &bounds)) {
        probeOnScreen.x += bounds.left;
        probeOnScreen.y += bounds.top;
        screen = GetDC(nullptr);
        before = GetPixel(screen, probeOnScreen.x, probeOnScreen.y);
      }
    }
    _api->present_frame(_api->engine, _pixels.data(), width, height, width * 4);
    _latenciesUs.push_back(now() - _requestedUs);
    _frameSize = std::to_string(width) + " x " + std::to_string(height);
    if (screen != nullptr) {
      const std::int64_t giveUpUs = now() + 250'000;
      while (now() < giveUpUs) {
        if (GetPixel(screen, probeOnScreen.x, probeOnScreen.y) != before) {
          _screenLatenciesUs.push_back(now() - _requestedUs);
          break;
        }
      }
      ReleaseDC(nullptr, screen);
    }
  }

  static std::string summary(std::vector<std::int64_t> latenciesUs) {
    std::sort(latenciesUs.begin(), latenciesUs.end());
    std::int64_t sum = 0;
    for (std::int64_t value : latenciesUs) {
      sum += value;
    }
    const auto ms = [](std::int64_t us) {
      const std::int64_t magnitude = us < 0 ? -us : us;
      return std::string(us < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." +
             std::to_string(magnitude / 100 % 10) + " ms";
    };
    return "mean " + ms(sum / static_cast<std::int64_t>(latenciesUs.size())) + ", median " +
           ms(latenciesUs[latenciesUs.size() / 2]) + ", max " + ms(latenciesUs.back());
  }

  void finish() {
    std::string line = "PresentingApp: no frames";
    if (!_latenciesUs.empty()) {
      line = "PresentingApp: " + std::to_string(_latenciesUs.size()) + " frames of " + _frameSize +
             " pixels, request to the frame: " + summary(_callbackLatenciesUs) +
             "; frame time ahead of the clock: " + summary(_frameTimeLeadsUs) +
             "; request to present: " + summary(_latenciesUs);
      if (_readBack) {
        line += _screenLatenciesUs.empty() ? std::string("; the screen never showed a frame")
                                           : "; request to the pixels on screen (" +
                                                 std::to_string(_screenLatenciesUs.size()) +
                                                 " frames): " + summary(_screenLatenciesUs);
      }
    }
    _api->log_message(_api->engine, line.data(), line.size());
    _api->exit_process(_api->engine, 0);
  }

  const PimletEngineApi* _api;
  bool _readBack;
  std::int64_t _endUs = 0;
  std::int64_t _requestedUs = 0;
  int _step = 0;
  std::vector<std::uint32_t> _pixels;
  std::vector<std::int64_t> _latenciesUs;
  std::vector<std::int64_t> _screenLatenciesUs;
  std::vector<std::int64_t> _callbackLatenciesUs;
  std::vector<std::int64_t> _frameTimeLeadsUs;
  std::string _frameSize;
};

PresentingApp* liveApp = nullptr;

}  // namespace

PimletResult pimlet_app_main(const PimletEngineApi* api, int32_t argc,
                             const char* const* argv) noexcept {
  if (!PIMLET_ENGINE_API_HAS(api, exit_process)) {
    return PIMLET_RESULT_INCOMPATIBLE;
  }
  const bool readBack = argc > 1 && std::string(argv[1]) == "readback";
  liveApp = new PresentingApp(api, argc > 0 ? std::atoi(argv[0]) : 30, readBack);
  return PIMLET_RESULT_OK;
}
