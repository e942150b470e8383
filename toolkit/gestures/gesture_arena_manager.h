#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "toolkit/gestures/gesture_arena_member.h"

namespace toolkit {

// Decides which recognizer gets each pointer's gesture. Recognizers join a pointer's arena while
// its down is dispatched; the arena then closes. A member may accept (it wins at once once the
// arena is closed) or reject (it leaves; a last member left wins). At the pointer's up or cancel
// the arena is swept: if still undecided, its first member (the innermost hit) wins.
class GestureArenaManager {
 public:
  void add(std::int64_t pointer, const std::shared_ptr<GestureArenaMember>& member);
  void close(std::int64_t pointer);
  void sweep(std::int64_t pointer);
  void resolve(std::int64_t pointer, GestureArenaMember& member, GestureDisposition disposition);
  bool hasArena(std::int64_t pointer) const { return _arenas.count(pointer) != 0; }

 private:
  struct Arena {
    std::vector<std::weak_ptr<GestureArenaMember>> members;
    // Members that accepted while the arena was open, the earliest first; the earliest still
    // there wins when it closes.
    std::vector<std::weak_ptr<GestureArenaMember>> eagerAcceptors;
    bool isOpen = true;
  };

  void tryToResolve(std::int64_t pointer);
  void resolveInFavorOf(std::int64_t pointer, const std::shared_ptr<GestureArenaMember>& winner);
  static std::vector<std::shared_ptr<GestureArenaMember>> liveMembers(const Arena& arena);

  std::map<std::int64_t, Arena> _arenas;
};

}  // namespace toolkit
