/*
 * Registers nine idle plug-ins on one test host, each under its own name, and checks that every
 * one answers a method call on its channel with a not-implemented reply.
 */
#include "plugins/idle/windows/idle_plugins.h"

#include <gtest/gtest.h>

#include "tests/engine/windows/support/test_host.h"

namespace testsupport {
namespace {

TEST(IdlePlugins, EachServesItsChannelUnderItsNameWithNotImplemented) {
  TestHost host{TestHost::Options{}};
  struct Plugin {
    void (*registerWith)(PimletPluginRegistrar*);
    const char* name;
    const char* channel;
  };
  // Each entry pairs a plug-in's registration function with the name its registrar is fetched
  // under and the channel the app calls it on.
  const Plugin plugins[] = {
      {&AudioPlaybackPluginRegisterWithRegistrar, "AudioPlaybackPlugin", "pimlet/audio_playback"},
      {&CloudDocumentStorePluginRegisterWithRegistrar, "CloudDocumentStorePlugin",
       "pimlet/cloud_document_store"},
      {&NetworkConnectivityPluginRegisterWithRegistrar, "NetworkConnectivityPlugin",
       "pimlet/network_connectivity"},
      {&FileSelectorPluginRegisterWithRegistrar, "FileSelectorPlugin", "pimlet/file_selector"},
      {&CloudAuthPluginRegisterWithRegistrar, "CloudAuthPlugin", "pimlet/cloud_auth"},
      {&CloudCorePluginRegisterWithRegistrar, "CloudCorePlugin", "pimlet/cloud_core"},
      {&CloudStoragePluginRegisterWithRegistrar, "CloudStoragePlugin", "pimlet/cloud_storage"},
      {&TimeZonePluginRegisterWithRegistrar, "TimeZonePlugin", "pimlet/time_zone"},
      {&UrlLauncherPluginRegisterWithRegistrar, "UrlLauncherPlugin", "pimlet/url_launcher"},
  };
  // All nine are registered before the first call, so each channel is checked with every plug-in
  // on the host at once.
  for (const Plugin& plugin : plugins) {
    plugin.registerWith(PimletEngineGetPluginRegistrar(host.engine(), plugin.name));
  }
  for (const Plugin& plugin : plugins) {
    // The same method goes to every channel, the time-zone one included, and the test expects
    // not-implemented from each.
    const std::optional<codec::MethodReply> reply =
        host.callFromApp(plugin.channel, "getCurrentTimeZone");
    // An empty optional means no reply came at all; the plug-in's name in the message tells which
    // channel stayed silent.
    ASSERT_TRUE(reply) << plugin.name;
    EXPECT_EQ(reply->kind, codec::MethodReply::Kind::notImplemented) << plugin.name;
  }
}

}  // namespace
}  // namespace testsupport
