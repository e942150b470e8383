#pragma once

#include "engine/engine.h"

// The nine plug-ins the host registers that the app never calls. Each registers under the name
// given and serves one channel on which every call is answered with not implemented (the empty
// reply):
//
//   AudioPlaybackPluginRegisterWithRegistrar        "AudioPlaybackPlugin" "pimlet/audio_playback"
//   CloudDocumentStorePluginRegisterWithRegistrar   "CloudDocumentStorePlugin"
//   "pimlet/cloud_document_store" NetworkConnectivityPluginRegisterWithRegistrar
//   "NetworkConnectivityPlugin"  "pimlet/network_connectivity"
//   FileSelectorPluginRegisterWithRegistrar         "FileSelectorPlugin" "pimlet/file_selector"
//   CloudAuthPluginRegisterWithRegistrar            "CloudAuthPlugin" "pimlet/cloud_auth"
//   CloudCorePluginRegisterWithRegistrar            "CloudCorePlugin" "pimlet/cloud_core"
//   CloudStoragePluginRegisterWithRegistrar         "CloudStoragePlugin" "pimlet/cloud_storage"
//   TimeZonePluginRegisterWithRegistrar             "TimeZonePlugin"             "pimlet/time_zone"
//   UrlLauncherPluginRegisterWithRegistrar          "UrlLauncherPlugin" "pimlet/url_launcher"

#ifdef __cplusplus
extern "C" {
#endif

void AudioPlaybackPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void CloudDocumentStorePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void NetworkConnectivityPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void FileSelectorPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void CloudAuthPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void CloudCorePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void CloudStoragePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void TimeZonePluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);
void UrlLauncherPluginRegisterWithRegistrar(PimletPluginRegistrar* registrar);

#ifdef __cplusplus
}
#endif
