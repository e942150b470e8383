#pragma once

#include "engine/engine.h"

// The nine plug-ins the host registers that the app never calls. Each registers under its name
// (`<Name>PluginRegisterWithRegistrar` registers "<Name>Plugin") and serves one channel on which
// every call is answered with not implemented (the empty reply):
//
//   "AudioPlaybackPlugin"       "pimlet/audio_playback"
//   "CloudDocumentStorePlugin"  "pimlet/cloud_document_store"
//   "NetworkConnectivityPlugin" "pimlet/network_connectivity"
//   "FileSelectorPlugin"        "pimlet/file_selector"
//   "CloudAuthPlugin"           "pimlet/cloud_auth"
//   "CloudCorePlugin"           "pimlet/cloud_core"
//   "CloudStoragePlugin"        "pimlet/cloud_storage"
//   "TimeZonePlugin"            "pimlet/time_zone"
//   "UrlLauncherPlugin"         "pimlet/url_launcher"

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
