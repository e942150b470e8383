/* Compiles the app table's header as C and reports its layout for app_abi_test.cpp. */
#include "tests/engine/app_abi_layout.h"

/* The layout is the same on every 64-bit target the project builds for. */
_Static_assert(offsetof(PimletEngineApi, abi_version) == 4, "abi_version follows struct_size");
_Static_assert(offsetof(PimletEngineApi, engine) == 8, "the engine handle at 8");
_Static_assert(offsetof(PimletEngineApi, post_task) == 16, "the functions start at 16");
_Static_assert(sizeof(PimletEngineApi) == 16 + 19 * sizeof(void*), "19 functions");
_Static_assert(sizeof(PimletWindowMetrics) == 24, "metrics: 24 bytes");
_Static_assert(sizeof(PimletPointerEvent) == 40, "pointer event: 40 bytes");
_Static_assert(sizeof(PimletVsyncTiming) == 24, "vsync timing: 24 bytes");
_Static_assert(offsetof(PimletEngineApi, get_vsync_timing) == 16 + 18 * sizeof(void*),
               "revision 2 appends get_vsync_timing");

#define PIMLET_AS_ENTRY(fact) fact,
static const size_t layout[] = {PIMLET_APP_ABI_LAYOUT(PIMLET_AS_ENTRY)};

size_t pimletAppAbiLayoutInC(size_t index) {
  return index < sizeof layout / sizeof layout[0] ? layout[index] : 0;
}

size_t pimletAppAbiLayoutCountInC(void) {
  return sizeof layout / sizeof layout[0];
}
