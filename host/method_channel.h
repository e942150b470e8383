#pragma once

#include <functional>
#include <string>

#include "codec/standard_codec.h"
#include "engine/engine.h"
#include "host/method_result.h"

namespace host {

// A method channel on the engine's messenger, speaking the standard method encoding. It serves
// calls until it is closed; closing (or destroying) it removes its handler from the messenger,
// which must still exist then.
class MethodChannel {
 public:
  using Handler = std::function<void(const codec::MethodCall& call, MethodResult& result)>;

  MethodChannel(PimletMessenger* messenger, std::string name);
  ~MethodChannel();
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;

  void SetMethodCallHandler(Handler handler);
  // Stops serving and lets go of the messenger, before the engine that owns it shuts down.
  void Close();

 private:
  static void OnMessage(void* user_data, const char* channel, const uint8_t* data, size_t size,
                        PimletMessageResponse* response) noexcept;

  PimletMessenger* messenger;
  std::string name;
  Handler handler;
};

}  // namespace host
