/*
 * Ties an atlas, a shared clip table and an animator into one controller; stop, pause, resume,
 * speed, exit and the waits go straight to the animator. Each play first records whether the name
 * has a layered twin. The animator reports each rendered frame through a callback that notifies
 * listeners. getFrameIndexForClip maps the animator's sequence position onto another clip, which
 * keeps a twin in step. The static loader awaits the atlas and then needs the tick source to still
 * exist.
 */
#include "app/core/animations/sprite_controller.h"

#include <algorithm>

#include "toolkit/foundation/debug_log.h"
#include "toolkit/foundation/errors.h"

namespace app {

namespace {

constexpr std::string_view kFirstLayerSuffix = "_layer_1";
constexpr std::string_view kSecondLayerSuffix = "_layer_2";

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  // Searching resumes after the inserted text, so a replacement is never rescanned;
  // "x_layer_1_layer_1" becomes "x_layer_2_layer_2".
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The frame at `index` of a span, held to the span's last frame where a twin is shorter than the
// clip it follows.
int frameAtOrLast(const FrameSpan& span, int index) {
  // Never negative, because spans are never empty; a negative index clamps to the first frame.
  const int last = static_cast<int>(span.length()) - 1;
  return span.frames()[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace

toolkit::Future<std::shared_ptr<SpriteController>> SpriteController::fromAssets(
    ClipTableRef clips, std::shared_ptr<toolkit::AssetSource> context, std::string imagePath,
    std::string jsonPath, std::weak_ptr<toolkit::TickSource> owner) {
  SpriteAtlasRef atlas = co_await SpriteAtlasLoader::fromAssets(
      std::move(context), std::move(imagePath), std::move(jsonPath));
  auto tickSource = owner.lock();
  // The atlas is already decoded at this point, so its image is released before the failure is
  // raised.
  if (!tickSource) {
    atlas->dispose();
    throw toolkit::StateError("SpriteController: the tick source went away during the load");
  }
  co_return std::make_shared<SpriteController>(std::move(atlas), std::move(clips), *tickSource);
}

SpriteController::SpriteController(SpriteAtlasRef atlas, ClipTableRef clips,
                                   toolkit::TickSource& owner)
    : _atlas(std::move(atlas)), _clips(std::move(clips)) {
  // The callback holds a raw this; the animator is owned by this controller and is disposed in
  // dispose.
  _animator = std::make_unique<SpriteAnimator>(
      _clips, [this] { _onRenderFrame(); }, owner);
}

SpriteController::~SpriteController() {
  dispose();
}

void SpriteController::play(const std::string& name, PlayOptions options) {
  // Runs before the animator is told, so layerClips already describes the clip being played.
  _detectLayers(name);
  _animator->play(name, options);
}

void SpriteController::_detectLayers(const std::string& name) {
  const bool endsInFirstLayer = name.size() >= kFirstLayerSuffix.size() &&
                                name.compare(name.size() - kFirstLayerSuffix.size(),
                                             kFirstLayerSuffix.size(), kFirstLayerSuffix) == 0;
  if (endsInFirstLayer) {
    const std::string twin = replaceAll(name, kFirstLayerSuffix, kSecondLayerSuffix);
    if (_clips->contains(twin)) {
      _layerClips = std::vector<std::string>{name, twin};
      toolkit::debugLog("SpriteController: Detected layered clips: [" + name + ", " + twin + "]");
      return;
    }
  }
  // A play without a twin clears the pair left by an earlier layered clip.
  _layerClips.reset();
}

// A listener may drop the last owner of this controller; the animator that called us is still on
// the stack, so the controller stays alive until the notification is over.
void SpriteController::_onRenderFrame() {
  const auto protector = weak_from_this().lock();
  notifyListeners();
}

void SpriteController::stop() {
  _animator->stop();
}
void SpriteController::pause() {
  _animator->pause();
}
void SpriteController::resume() {
  _animator->resume();
}
void SpriteController::setSpeed(double speed) {
  _animator->setSpeed(speed);
}
void SpriteController::requestExit() {
  _animator->requestExit();
}
toolkit::Future<void> SpriteController::waitForNextLoop() {
  return _animator->nextLoop();
}
toolkit::Future<void> SpriteController::waitForStop() {
  return _animator->onStopped();
}

int SpriteController::currentFrameIndex() const {
  return _animator->frameIndex();
}

bool SpriteController::isActive() const {
  return _animator->clipName().has_value();
}

int SpriteController::getFrameIndexForClip(const std::string& name) const {
  const SpriteClip* clip = _clips->find(name);
  if (clip == nullptr) {
    toolkit::debugLog("SpriteController: WARNING - clip \"" + name + "\" not found");
    return 0;
  }
  // While nothing plays, the clip's first loop frame stands in.
  if (!_animator->clipName()) {
    return clip->loop->frames()[0];
  }
  // The sequence index runs through intro, loop and outro in turn. With a 3-frame intro and a
  // 4-frame loop, sequence 8 in the outro gives 8 - 3 - 4 = 1, which is the twin's outro frame 1.
  int index = _animator->currentSequenceIndex();
  const SpriteClip& playing = *_clips->find(*_animator->clipName());
  const Segment segment = _animator->segment();
  if (playing.intro) {
    if (segment == Segment::intro) {
      // A twin without an intro shows its first loop frame while the playing clip is in its intro.
      return clip->intro ? frameAtOrLast(*clip->intro, index) : clip->loop->frames()[0];
    }
    index -= static_cast<int>(playing.intro->length());
  }
  if (segment == Segment::outro) {
    return clip->outro
               ? frameAtOrLast(*clip->outro, index - static_cast<int>(playing.loop->length()))
               : clip->loop->frames()[0];
  }
  const int length = static_cast<int>(clip->loop->length());
  // The double modulo keeps the position in range for a negative index: -1 with length 4 gives 3.
  // With a 3-frame intro, sequence 9 gives 6 % 4 = 2.
  return clip->loop->frames()[static_cast<std::size_t>(((index % length) + length) % length)];
}

void SpriteController::dispose() {
  // The flag makes the work run once, since the destructor calls dispose again after any explicit
  // call.
  if (_disposed) {
    return;
  }
  _disposed = true;
  _animator->dispose();
  _atlas->dispose();
  Notifier::dispose();
}

}  // namespace app
