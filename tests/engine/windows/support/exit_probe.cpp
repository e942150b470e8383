// Started by the exit test as a process of its own: it runs the recording app, lets it end the
// process with the exit code given on the command line, and says on its standard output when the
// engine tells a plug-in of the shutdown.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine/windows/support/test_host.h"

int main(int argc, char** argv) {
  const int code = argc > 1 ? std::atoi(argv[1]) : 0;
  testsupport::TestHost host{testsupport::TestHost::Options{}};
  if (host.engine() == nullptr) {
    return 100;
  }
  PimletPluginRegistrar* registrar = PimletEngineGetPluginRegistrar(host.engine(), "ProbePlugin");
  PimletPluginRegistrarSetDestructionCallback(
      registrar,
      [](void*) noexcept {
        std::fputs("plug-in released\n", stdout);
        std::fflush(stdout);
      },
      nullptr);
  host.control("exit", testsupport::map({{"code", code}}));
  return 101;  // the app's exit never came
}
