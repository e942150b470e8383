#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/animations/sprite_animator.h"
#include "app/core/animations/sprite_atlas.h"
#include "toolkit/foundation/notifier.h"

namespace app {

// The one object through which a character view drives its animation: a sheet's atlas, the
// character's clip table and an animator. Its listeners are told whenever the shown frame
// changes. It recognises layered clips (a name ending in "_layer_1" whose "_layer_2" twin is in
// the table) and computes the twin's frame in step with the clip that plays.
//
// Shared ownership: the view owns it, flow actions that wait on it keep it alive; after
// `dispose` it stays safe to call.
class SpriteController : public toolkit::Notifier,
                         public std::enable_shared_from_this<SpriteController> {
 public:
  // Loads the atlas and makes a controller for it. Fails with the loader's error; fails with a
  // state error when the tick source went away during the load. Keeps neither `context` nor
  // `owner` alive.
  static toolkit::Future<std::shared_ptr<SpriteController>> fromAssets(
      ClipTableRef clips, std::shared_ptr<toolkit::AssetSource> context, std::string imagePath,
      std::string jsonPath, std::weak_ptr<toolkit::TickSource> owner);

  SpriteController(SpriteAtlasRef atlas, ClipTableRef clips, toolkit::TickSource& owner);
  ~SpriteController() override;

  const SpriteAtlasRef& atlas() const { return _atlas; }
  const ClipTableRef& clips() const { return _clips; }
  // The layered pair of the clip played last (the played name, then its twin), if it was one.
  const std::optional<std::vector<std::string>>& layerClips() const { return _layerClips; }

  void play(const std::string& name, PlayOptions options = {});
  void stop();
  void pause();
  void resume();
  void setSpeed(double speed);
  void requestExit();
  toolkit::Future<void> waitForNextLoop();
  toolkit::Future<void> waitForStop();

  int currentFrameIndex() const;
  bool isActive() const;
  // The frame of clip `name` that goes with the present moment of the playing clip.
  int getFrameIndexForClip(const std::string& name) const;

  const SpriteAnimator& animator() const { return *_animator; }
  void dispose() override;

 private:
  void _onRenderFrame();
  void _detectLayers(const std::string& name);

  SpriteAtlasRef _atlas;
  ClipTableRef _clips;
  std::unique_ptr<SpriteAnimator> _animator;
  std::optional<std::vector<std::string>> _layerClips;
  bool _disposed = false;
};

using SpriteControllerRef = std::shared_ptr<SpriteController>;

}  // namespace app
