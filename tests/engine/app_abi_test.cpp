/*
 * Checks the app table from two sides: that the C and C++ compilers agree on every layout fact in
 * PIMLET_APP_ABI_LAYOUT, and that PIMLET_ENGINE_API_HAS reports a function only when the table is
 * long enough to hold it and its pointer is set.
 */
#include "engine/app_abi.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/app_abi_layout.h"

namespace {

TEST(AppAbi, CAndCppCompilersLayTheTableOutAlike) {
#define PIMLET_AS_ENTRY(fact) fact,
  const std::vector<size_t> inCpp = {PIMLET_APP_ABI_LAYOUT(PIMLET_AS_ENTRY)};
#undef PIMLET_AS_ENTRY
  ASSERT_EQ(inCpp.size(), pimletAppAbiLayoutCountInC());
  for (size_t i = 0; i < inCpp.size(); ++i) {
    EXPECT_EQ(inCpp[i], pimletAppAbiLayoutInC(i)) << "layout fact " << i;
  }
}

TEST(AppAbi, HasChecksTheTableSizeAndThePointer) {
  PimletEngineApi api{};
  api.struct_size = sizeof(PimletEngineApi);
  EXPECT_FALSE(PIMLET_ENGINE_API_HAS(&api, send_message)) << "a null function is missing";
  api.send_message = [](PimletEngine*, const char*, const uint8_t*, size_t, PimletReplyCallback,
                        void*) noexcept {};
  EXPECT_TRUE(PIMLET_ENGINE_API_HAS(&api, send_message));
  // A struct_size that ends where send_message starts stands for a table built before that field
  // existed.
  api.struct_size = offsetof(PimletEngineApi, send_message);
  EXPECT_FALSE(PIMLET_ENGINE_API_HAS(&api, send_message)) << "an older, shorter table lacks it";
  const PimletEngineApi* none = nullptr;
  EXPECT_FALSE(PIMLET_ENGINE_API_HAS(none, send_message));
}

}  // namespace
