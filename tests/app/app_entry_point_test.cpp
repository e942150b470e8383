// The shared library the engine loads exports the app ABI's entry point under its name.
#include <gtest/gtest.h>

#include "engine/app_abi.h"

// Not under the address sanitizer: the library holds instrumented copies of the globals the test
// program holds too, which it would report as one definition broken.
#if defined(PIMLET_APP_LIBRARY) && !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

TEST(AppEntryPoint, TheAppLibraryExportsItByName) {
  void* library = dlopen(PIMLET_APP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, PIMLET_APP_ENTRY_POINT_NAME), nullptr);
  dlclose(library);
}

}  // namespace
#endif
