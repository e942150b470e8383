/*
 * Holds one arena per pointer id, created by the first add, with its members held weakly in join
 * order. close marks the arena closed and tries to settle it; resolve records an acceptance or
 * removes a rejecting member; sweep forces a decision. Every decision erases the arena before
 * telling members, so a member that re-enters the manager from its callback finds no arena and is
 * ignored.
 */
#include "toolkit/gestures/gesture_arena_manager.h"

namespace toolkit {

// Locks each member in join order and skips any already destroyed.
std::vector<std::shared_ptr<GestureArenaMember>> GestureArenaManager::liveMembers(
    const Arena& arena) {
  std::vector<std::shared_ptr<GestureArenaMember>> live;
  for (const auto& weak : arena.members) {
    if (auto member = weak.lock()) {
      live.push_back(std::move(member));
    }
  }
  return live;
}

void GestureArenaManager::add(std::int64_t pointer,
                              const std::shared_ptr<GestureArenaMember>& member) {
  _arenas[pointer].members.push_back(member);
}

void GestureArenaManager::close(std::int64_t pointer) {
  auto found = _arenas.find(pointer);
  if (found == _arenas.end()) {
    return;
  }
  found->second.isOpen = false;
  tryToResolve(pointer);
}

void GestureArenaManager::sweep(std::int64_t pointer) {
  auto found = _arenas.find(pointer);
  if (found == _arenas.end()) {
    return;
  }
  const auto members = liveMembers(found->second);
  _arenas.erase(found);
  if (members.empty()) {
    return;
  }
  // The first live member to join wins; the rest lose in join order.
  members.front()->acceptGesture(pointer);
  for (std::size_t i = 1; i < members.size(); ++i) {
    members[i]->rejectGesture(pointer);
  }
}

void GestureArenaManager::resolve(std::int64_t pointer, GestureArenaMember& member,
                                  GestureDisposition disposition) {
  auto found = _arenas.find(pointer);
  if (found == _arenas.end()) {
    return;
  }
  Arena& arena = found->second;
  std::shared_ptr<GestureArenaMember> self;
  // Only a member still in the arena may resolve it; a call from any other member does nothing.
  for (const auto& weak : arena.members) {
    if (auto candidate = weak.lock(); candidate.get() == &member) {
      self = candidate;
    }
  }
  if (!self) {
    return;
  }
  if (disposition == GestureDisposition::rejected) {
    const auto goneOrLeaving = [&member](const std::weak_ptr<GestureArenaMember>& weak) {
      auto locked = weak.lock();
      return !locked || locked.get() == &member;
    };
    std::erase_if(arena.members, goneOrLeaving);
    // A member that accepted and then left wins nothing.
    std::erase_if(arena.eagerAcceptors, goneOrLeaving);
    self->rejectGesture(pointer);
    // rejectGesture may re-enter and settle the arena, so it is looked up again instead of reusing
    // arena.
    if (_arenas.count(pointer) != 0 && !_arenas[pointer].isOpen) {
      tryToResolve(pointer);
    }
    return;
  }
  // While the arena is open, an acceptance waits; tryToResolve later lets the earliest live eager
  // acceptor win.
  if (arena.isOpen) {
    arena.eagerAcceptors.push_back(self);
    return;
  }
  resolveInFavorOf(pointer, self);
}

void GestureArenaManager::tryToResolve(std::int64_t pointer) {
  auto found = _arenas.find(pointer);
  if (found == _arenas.end()) {
    return;
  }
  const auto members = liveMembers(found->second);
  if (members.empty()) {
    _arenas.erase(found);
    return;
  }
  if (members.size() == 1) {
    _arenas.erase(found);
    members.front()->acceptGesture(pointer);
    return;
  }
  // With two or more live members and no live eager acceptor, nothing is decided until sweep.
  for (const auto& weak : found->second.eagerAcceptors) {
    if (auto eager = weak.lock()) {
      resolveInFavorOf(pointer, eager);
      return;
    }
  }
}

void GestureArenaManager::resolveInFavorOf(std::int64_t pointer,
                                           const std::shared_ptr<GestureArenaMember>& winner) {
  auto found = _arenas.find(pointer);
  if (found == _arenas.end()) {
    return;
  }
  const auto members = liveMembers(found->second);
  _arenas.erase(found);
  // Losers are told before the winner.
  for (const auto& member : members) {
    if (member != winner) {
      member->rejectGesture(pointer);
    }
  }
  winner->acceptGesture(pointer);
}

}  // namespace toolkit
