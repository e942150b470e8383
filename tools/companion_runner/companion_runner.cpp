// Runs the companion on the headless engine for a number of virtual seconds, with the plug-ins'
// test doubles standing in for the window, the screens, the tray and the host, and writes the
// frames it shows as PNG files: a way to look at the companion without Windows.
//
//   companion_runner --assets <engine asset folder> --out <folder> [--seconds 10]
//                    [--every-ms 100] [--ratio 1] [--tap-at <seconds>]...
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pimlet/main.h"
#include "codec/standard_codec.h"
#include "engine/headless/headless_engine.h"
#include "plugins/common/fake/call_log.h"
#include "plugins/common/fake/fake_channel.h"
#include "plugins/screen/fake/fake_screen.h"
#include "plugins/tray/fake/fake_tray.h"
#include "plugins/window_manager/fake/fake_window_manager.h"

namespace {

// Times are virtual seconds. Parsing can only narrow these defaults by range.
struct RunOptions {
  std::filesystem::path assets;
  std::filesystem::path out;
  double seconds = 10;
  long everyMilliseconds = 100;
  double devicePixelRatio = 1;
  std::vector<double> tapsAt;
};

// The whole text must be a number: "10s" is rejected. The `!(value >= 0)` test rejects negatives
// and NaN together.
std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0)) {
    return std::nullopt;
  }
  return value;
}

const char kUsage[] =
    "usage: companion_runner --assets <engine asset folder> --out <folder> [--seconds 10]\n"
    "                        [--every-ms 100] [--ratio 1] [--tap-at <seconds>]...\n";

// Every flag takes exactly one value. The value is parsed as a number up front, and that number is
// used only by the numeric flags. A repeated flag keeps its last value, except `--tap-at`, which
// collects its values. `--every-ms` is truncated, so 2.7 becomes 2.
std::optional<RunOptions> parse(int argc, char** argv) {
  RunOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "companion_runner: " << flag << " needs a value\n";
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    const std::optional<double> asNumber = number(value);
    if (flag == "--assets") {
      options.assets = std::filesystem::path(value);
    } else if (flag == "--out") {
      options.out = std::filesystem::path(value);
    } else if (flag == "--seconds" && asNumber) {
      options.seconds = *asNumber;
    } else if (flag == "--every-ms" && asNumber && *asNumber >= 1) {
      options.everyMilliseconds = static_cast<long>(*asNumber);
    } else if (flag == "--ratio" && asNumber && *asNumber >= 0.5 && *asNumber <= 4) {
      options.devicePixelRatio = *asNumber;
    } else if (flag == "--tap-at" && asNumber) {
      options.tapsAt.push_back(*asNumber);
    } else {
      std::cerr << "companion_runner: bad option " << flag << " " << value << "\n";
      return std::nullopt;
    }
  }
  // A missing folder gets no message of its own; `main` prints the usage.
  if (options.assets.empty() || options.out.empty()) {
    return std::nullopt;
  }
  return options;
}

// The host's overlay channel, answered as a host that does what it is asked.
codec::MethodReply answerOverlay(const codec::MethodCall&) {
  return codec::MethodReply::success({});
}

int run(const RunOptions& options) {
  std::error_code error;
  // Creates the output folder and its `appdata` subfolder in one call, before the engine is
  // pointed at them.
  std::filesystem::create_directories(options.out / "appdata", error);
  if (error) {
    std::cerr << "companion_runner: cannot make " << options.out << ": " << error.message() << "\n";
    return 1;
  }
  engine::HeadlessEngine engine;
  // One call log is shared by all the fakes, so their calls end up in a single record.
  auto calls = std::make_shared<plugins::fake::CallLog>();
  plugins::window_manager::FakeWindowManager windowManager(engine.messenger(), calls);
  plugins::screen::FakeScreen screen(engine.messenger(), calls);
  plugins::tray::FakeTray tray(engine.messenger(), calls);
  plugins::fake::FakeChannel overlay(engine.messenger(), "pimlet/overlay", answerOverlay, calls);
  engine.setEchoLog(true);
  engine.setAssetFolder(options.assets);
  engine.setProgramFolder(options.out);
  engine.setApplicationDataFolder(options.out / "appdata");
  engine.setWindowMetrics(300, 300, options.devicePixelRatio);

  // The app's entry point, ignoring the argument count and list.
  const auto entry = [](const PimletEngineApi* api, int32_t, const char* const*) {
    return app::startPimletApp(api);
  };
  if (engine.startApp(entry) != PIMLET_RESULT_OK) {
    std::cerr << "companion_runner: the app did not start\n";
    return 1;
  }
  const toolkit::Duration every = toolkit::milliseconds(options.everyMilliseconds);
  // Converts seconds to ticks by a million: 10 seconds gives a time point of 10,000,000.
  const auto end = toolkit::TimePoint(static_cast<std::int64_t>(options.seconds * 1'000'000));
  std::vector<double> taps = options.tapsAt;
  int written = 0;
  int status = 0;
  while (engine.now() < end && !engine.isAppGone()) {
    // The last step is cut short so the run ends exactly on `end`. One second at 300 ms steps
    // advances by 300, 300, 300, then 100.
    engine.advance(std::min(every, end - engine.now()));
    // A tap fires after the first step that reaches its time, so with 100 ms steps a tap at 0.25
    // fires at 0.3. All taps that are due fire in the same step, and each is removed once it has
    // fired so it fires only once.
    for (auto tap = taps.begin(); tap != taps.end();) {
      if (toolkit::inSeconds(engine.now()) >= *tap) {
        engine.pointerDown(150, 250);
        engine.pointerUp(150, 250);
        tap = taps.erase(tap);
      } else {
        ++tap;
      }
    }
    // Until the app has shown a frame, steps write no file.
    if (engine.lastFrame() == nullptr) {
      continue;
    }
    char name[32];
    // Files are numbered from 0 by frames actually written, so the names have no gaps when early
    // steps have no frame.
    std::snprintf(name, sizeof name, "frame_%05d.png", written);
    try {
      engine.writeLastFramePng(options.out / name);
      ++written;
    } catch (const std::exception& failure) {
      std::cerr << "companion_runner: " << failure.what() << "\n";
      status = 1;
      break;
    }
  }
  app::stopPimletApp();
  std::cout << "companion_runner: " << written << " frames in " << options.out.string() << "\n";
  return status;
}

}  // namespace

// Exit code 2 means bad arguments, and 1 means the run failed.
int main(int argc, char** argv) {
  const std::optional<RunOptions> options = parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  return run(*options);
}
