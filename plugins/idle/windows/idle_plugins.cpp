/*
 * Registers each idle plug-in by installing the same C callback on its channel, with that
 * channel's messenger as user data. The callback ignores the message and answers it with a
 * zero-length response. There is no per-plug-in state: the registration functions differ only in
 * the channel name they pass.
 */
#include "plugins/idle/windows/idle_plugins.h"

namespace {

// The user data is the messenger that the response must go through; the channel name and the
// message bytes are unused.
void answerNotImplemented(void* userData, const char*, const uint8_t*, size_t,
                          PimletMessageResponse* response) noexcept {
  PimletMessengerSendResponse(static_cast<PimletMessenger*>(userData), response, nullptr, 0);
}

void serveIdleChannel(PimletPluginRegistrar* registrar, const char* channel) {
  // A null registrar registers nothing, so the channel stays unserved.
  if (registrar == nullptr) {
    return;
  }
  PimletMessenger* messenger = PimletPluginRegistrarGetMessenger(registrar);
  PimletMessengerSetCallback(messenger, channel, &answerNotImplemented, messenger);
}

}  // namespace

void AudioPlaybackPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/audio_playback");
}

void CloudDocumentStorePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/cloud_document_store");
}

void NetworkConnectivityPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/network_connectivity");
}

void FileSelectorPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/file_selector");
}

void CloudAuthPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/cloud_auth");
}

void CloudCorePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/cloud_core");
}

void CloudStoragePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/cloud_storage");
}

void TimeZonePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/time_zone");
}

void UrlLauncherPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar) {
  serveIdleChannel(registrar, "pimlet/url_launcher");
}
