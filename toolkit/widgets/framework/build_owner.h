#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

class AppLifecycle;
class Element;
class FrameScheduler;
class GestureArenaManager;
class GlobalKey;
class PointerRouter;

// Keeps the elements marked dirty and rebuilds them in the build phase, shallowest first, so a
// rebuild touches only what was marked and each element at most once per round. It also holds
// what the states of one view reach of their view: its frame scheduler, its application-lifecycle
// observers, and the pointer router and gesture arena of its gesture recognizers.
class BuildOwner {
 public:
  struct Services {
    FrameScheduler& frameScheduler;
    AppLifecycle& lifecycle;
    PointerRouter& pointerRouter;
    GestureArenaManager& gestureArena;
  };

  // `onBuildScheduled` runs when the first element of a round is marked dirty.
  BuildOwner(Services services, std::function<void()> onBuildScheduled);
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  void scheduleBuildFor(Element& element);
  // For an element marked while it builds: it is rebuilt in the next build pass, not this one.
  void scheduleBuildForNextPass(Element& element);
  // Rebuilds every dirty element, and those marked dirty meanwhile, until none is left; those
  // scheduled for the next pass are dirty afterwards.
  void buildScope();
  // `key` is mounted at a second place. Unless all but one of its places leave before the build
  // pass ends, the later ones fail: each gives way to an error placeholder at the nearest
  // component above it.
  void checkGlobalKeyAfterBuild(std::shared_ptr<const GlobalKey> key);
  bool hasDirtyElements() const { return !_dirty.empty() || !_nextPass.empty(); }
  // An element that leaves the tree leaves the dirty list.
  void forget(Element& element);

  FrameScheduler& frameScheduler() const { return _services.frameScheduler; }
  AppLifecycle& lifecycle() const { return _services.lifecycle; }
  PointerRouter& pointerRouter() const { return _services.pointerRouter; }
  GestureArenaManager& gestureArena() const { return _services.gestureArena; }

 private:
  void enqueue(Element& element, std::vector<Element*>& list);
  void buildDirtyElements();
  void failGlobalKeysUsedTwice();

  Services _services;
  std::function<void()> _onBuildScheduled;
  std::vector<Element*> _dirty;
  std::vector<Element*> _building;
  std::vector<Element*> _nextPass;
  std::vector<std::shared_ptr<const GlobalKey>> _globalKeysToCheck;
};

}  // namespace toolkit
