/*
 * Checks that RegisterAllPlugins registers twelve plug-ins in a fixed order, each through the
 * registrar of its own name and serving exactly one channel. RegistrationsIn splits the engine
 * double's journal into one Registration per get_plugin_registrar call. The registrar uses and
 * channel handlers that follow each request are credited to it, and the result is compared entry
 * by entry with kExpectedPlugins.
 */
#include "host/plugin_registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/screen/screen_protocol.h"
#include "plugins/tray/tray_protocol.h"
#include "plugins/window_manager/window_manager_protocol.h"
#include "tests/host/engine_double/engine_double.h"
#include "tests/host/support/double_engine_view.h"

namespace host {
namespace {

using engine_double::EngineCall;
using host_testing::DoubleEngineView;

struct ExpectedPlugin {
  const char* registration_name;
  const char* channel;  // the one channel its registration serves
};

// Audio playback, the cloud document store, network connectivity, file selection, the cloud's
// authentication, core and storage, time zone, screen, tray, URL launching, window management.
const ExpectedPlugin kExpectedPlugins[] = {
    {"AudioPlaybackPlugin", "pimlet/audio_playback"},
    {"CloudDocumentStorePlugin", "pimlet/cloud_document_store"},
    {"NetworkConnectivityPlugin", "pimlet/network_connectivity"},
    {"FileSelectorPlugin", "pimlet/file_selector"},
    {"CloudAuthPlugin", "pimlet/cloud_auth"},
    {"CloudCorePlugin", "pimlet/cloud_core"},
    {"CloudStoragePlugin", "pimlet/cloud_storage"},
    {"TimeZonePlugin", "pimlet/time_zone"},
    {"ScreenPlugin", plugins::screen::protocol::kChannel},
    {"TrayPlugin", plugins::tray::protocol::kChannel},
    {"UrlLauncherPlugin", "pimlet/url_launcher"},
    {"WindowManagerPlugin", plugins::window_manager::protocol::kChannel},
};

// What happened from one registrar request to the next: the name asked for, the names of the
// registrars the plug-in then used, and the channels it served.
struct Registration {
  std::string requested_name;
  std::vector<std::string> registrars_used;
  std::vector<std::string> channels_served;
};

// The four calls made through a registrar; their subject is the plug-in name the registrar was
// made for.
bool UsesARegistrar(EngineCall call) {
  return call == EngineCall::registrar_messenger || call == EngineCall::registrar_view ||
         call == EngineCall::registrar_window_proc_delegate ||
         call == EngineCall::registrar_destruction_callback;
}

// Calls of other kinds, such as clearing a channel handler or a redraw, are skipped. A call before
// the first request fails the test, since it cannot be credited to any plug-in.
std::vector<Registration> RegistrationsIn(const std::vector<engine_double::RecordedCall>& calls) {
  std::vector<Registration> registrations;
  for (const engine_double::RecordedCall& recorded : calls) {
    if (recorded.call == EngineCall::get_plugin_registrar) {
      registrations.push_back(Registration{recorded.subject, {}, {}});
      continue;
    }
    if (registrations.empty()) {
      ADD_FAILURE() << "an engine call before the first registrar request";
      continue;
    }
    if (UsesARegistrar(recorded.call)) {
      registrations.back().registrars_used.push_back(recorded.subject);
    } else if (recorded.call == EngineCall::set_channel_handler) {
      registrations.back().channels_served.push_back(recorded.subject);
    }
  }
  return registrations;
}

TEST(PluginRegistrationTest, RegistersTheTwelvePluginsInOrderEachWithTheRegistrarOfItsName) {
  DoubleEngineView view(300, 300);
  // The reset comes after the view is built, so the journal holds only the calls made during
  // registration.
  engine_double::Reset();

  RegisterAllPlugins(view.Engine());

  const std::vector<Registration> registrations = RegistrationsIn(engine_double::Recorded().calls);
  // Asserted, so the loop below never indexes past the expected table.
  ASSERT_EQ(registrations.size(), std::size(kExpectedPlugins));
  for (std::size_t index = 0; index < registrations.size(); ++index) {
    const Registration& registration = registrations[index];
    const ExpectedPlugin& expected = kExpectedPlugins[index];
    SCOPED_TRACE(expected.registration_name);
    EXPECT_EQ(registration.requested_name, expected.registration_name);
    // Exactly one channel, the expected one: a missing handler or a second one both fail.
    EXPECT_EQ(registration.channels_served, std::vector<std::string>{expected.channel})
        << "the registrar went to this plug-in's registration entry point";
    // Must not be empty, or the loop below would pass without checking anything. Every use naming
    // this plug-in shows that its registrar went to no other plug-in.
    ASSERT_FALSE(registration.registrars_used.empty());
    for (const std::string& used : registration.registrars_used) {
      EXPECT_EQ(used, expected.registration_name) << "the plug-in got the registrar of its name";
    }
  }
}

}  // namespace
}  // namespace host
