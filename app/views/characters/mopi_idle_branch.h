#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// The outcomes of a character's idle decision, in their fixed index order.
enum class MopiIdleBranch { yawn, walk, idle1, idle2 };

inline constexpr std::array<MopiIdleBranch, 4> kMopiIdleBranches = {
    MopiIdleBranch::yawn, MopiIdleBranch::walk, MopiIdleBranch::idle1, MopiIdleBranch::idle2};

constexpr int indexOf(MopiIdleBranch branch) {
  return static_cast<int>(branch);
}
// The bare value name ("idle2").
std::string_view valueName(MopiIdleBranch branch);
// "MopiIdleBranch.idle2": the form the idle decision's log line shows.
std::string toString(MopiIdleBranch branch);

}  // namespace app
