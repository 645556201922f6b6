/*
 * Keeps the registered cameras and renderers and, on each onRender, sizes the screen from the
 * input letterbox, drops references that no longer resolve, and draws the live cameras between the
 * backend's beginFrame and endFrame. A camera without after-render passes draws straight into its
 * target. Otherwise its passes alternate between two off-screen pictures, kept per camera in
 * pictures_, until the last one writes the target.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CompactSort.h"
#include "engine/core/MissingReference.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Compares ids, so registering an item twice keeps its first entry and its place in the order.
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
  for (const auto& r : list)
    if (r.id() == item.id()) return;
  list.emplace_back(&item);
}

template <class T>
void removeItem(std::vector<Ref<T>>& list, const T& item) {
  // Also sweeps out references that no longer resolve.
  std::erase_if(list, [&](const Ref<T>& r) { return r.id() == item.id() || !r; });
}

// Rounds to the nearest pixel: 719.6 gives 720, 0.4 gives 0. Negative and NaN values fail the
// comparison and give 0.
int screenPixels(float size) { return size > 0.0f ? static_cast<int>(std::lround(size)) : 0; }

}  // namespace

RenderService::RenderService(World& world) : world_(world), screen_(0, 0, /*isScreen=*/true) {
  screen_.setName("Screen");
}

RenderService::~RenderService() = default;

void RenderService::setBackend(GraphicsBackend* backend) { backend_ = backend != nullptr ? backend : &nullBackend_; }

void RenderService::addCamera(Camera& camera) { addOnce(cameras_, camera); }
void RenderService::removeCamera(Camera& camera) { removeItem(cameras_, camera); }
void RenderService::addRenderer(Renderer& renderer) { addOnce(renderers_, renderer); }
void RenderService::removeRenderer(Renderer& renderer) { removeItem(renderers_, renderer); }

std::vector<Camera*> RenderService::cameras() const {
  std::vector<Camera*> out;
  for (const auto& r : cameras_)
    if (Camera* c = r.get(); c != nullptr && c->isLive()) out.push_back(c);
  CompactSort::sort(out, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

Camera* RenderService::mainCamera() const {
  for (const auto& r : cameras_) {
    Camera* c = r.get();
    if (c != nullptr && c->isLive() && c->object().tag() == Camera::kMainCameraTag) return c;
  }
  return nullptr;
}

std::vector<Renderer*> RenderService::renderers() const {
  std::vector<Renderer*> out;
  for (const auto& r : renderers_)
    if (Renderer* each = r.get(); each != nullptr && each->isLive()) out.push_back(each);
  return out;
}

std::vector<Renderer*> RenderService::renderersSeenBy(const Camera& camera) const {
  std::vector<Renderer*> out;
  for (const auto& r : renderers_) {
    Renderer* each = r.get();
    if (each != nullptr && each->isLive() && camera.seesLayer(each->object().layer())) out.push_back(each);
  }
  // Stable, so equal sorting orders keep the order of enabling: A, B, C with orders 1, 0, 1 come
  // out as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

// The reference points into the pictures_ vector, so a later call that adds a camera may
// invalidate it. The textures themselves stay put behind their unique_ptrs.
RenderService::Pictures& RenderService::picturesOf(const Camera& camera) {
  for (auto& p : pictures_)
    if (p.camera == camera.id()) return p;
  Pictures p;
  p.camera = camera.id();
  p.picture = std::make_unique<RenderTexture>();
  p.picture->setName(camera.name() + " picture");
  p.spare = std::make_unique<RenderTexture>();
  p.spare->setName(camera.name() + " pass picture");
  pictures_.push_back(std::move(p));
  return pictures_.back();
}

void RenderService::dropUnusedPictures() {
  // A disabled camera loses its pictures too, and gets new ones when it next draws with passes.
  std::erase_if(pictures_, [](const Pictures& p) {
    const auto* c = EngineObject::find<Camera>(p.camera);
    return c == nullptr || !c->isLive();
  });
}

void RenderService::onRender() {
  Graphics::BackendScope scope(*backend_);
  const Letterbox& box = world_.input().letterbox();
  screen_.setSize(screenPixels(box.size.x), screenPixels(box.size.y));
  screen_.setPlacement(screenPixels(box.origin.x), screenPixels(box.origin.y), screenPixels(box.display.x),
                       screenPixels(box.display.y));
  std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  backend_->beginFrame(screen_);
  for (Camera* camera : cameras()) {
    // A pass of an earlier camera may have disabled this one.
    if (camera->isLive()) renderCamera(*camera);
  }
  backend_->endFrame(screen_);
  dropUnusedPictures();
}

void RenderService::renderCamera(Camera& camera) {
  Graphics::BackendScope scope(*backend_);
  RenderTexture* target = camera.targetTexture();
  RenderTexture& finalTarget = target != nullptr ? *target : screen_;
  const std::vector<Renderer*> seen = renderersSeenBy(camera);

  // Ids rather than pointers, because a pass may destroy a later component; each is looked up
  // again just before its turn.
  std::vector<ObjectId> passes;
  for (const auto& c : camera.object().components())
    if ((c->typeInfo().callbacks & kCallsAfterRender) != 0 && c->isLive()) passes.push_back(c->id());
  if (passes.empty()) {
    backend_->renderScene(camera, seen, finalTarget);
    return;
  }

  Pictures& pictures = picturesOf(camera);
  const int w = camera.pixelWidth();
  const int h = camera.pixelHeight();
  pictures.picture->setSize(w, h);
  pictures.spare->setSize(w, h);
  RenderTexture* picture = pictures.picture.get();
  RenderTexture* spare = pictures.spare.get();
  backend_->renderScene(camera, seen, *picture);

  RenderTexture* source = picture;
  bool finalWritten = false;
  for (std::size_t i = 0; i < passes.size(); ++i) {
    auto* pass = EngineObject::find<Component>(passes[i]);
    if (pass == nullptr || !pass->isLive()) continue;
    // Judged by position in the list, not by what is still live. With passes A, B, C: A goes from
    // picture to spare, B from spare to picture, C from picture to the final target. If B is
    // skipped, C reads spare; if C is skipped, B's result in picture is copied to the target
    // below.
    const bool last = i + 1 == passes.size();
    RenderTexture* destination = last ? &finalTarget : (source == picture ? spare : picture);
    runGuarded(pass, [&] { pass->onAfterRender(*source, *destination); });
    source = destination;
    finalWritten = last;
  }
  if (!finalWritten) Graphics::copy(*source, finalTarget);
}

}  // namespace engine
