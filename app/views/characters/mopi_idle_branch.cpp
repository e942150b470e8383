/*
 * Names each idle branch, bare or prefixed with the type name, by the branch's index into a fixed
 * table.
 */
#include "app/views/characters/mopi_idle_branch.h"

namespace app {

namespace {
constexpr std::array<std::string_view, kMopiIdleBranches.size()> kNames = {"yawn", "walk", "idle1",
                                                                           "idle2"};
}  // namespace

std::string_view valueName(MopiIdleBranch branch) {
  // at() throws out_of_range for any index outside the four names.
  return kNames.at(indexOf(branch));
}

std::string toString(MopiIdleBranch branch) {
  return "MopiIdleBranch." + std::string(valueName(branch));
}

}  // namespace app
