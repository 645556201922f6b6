#include "app/BotDriver.h"

#include "engine/ui/RectTransform.h"
#include "shared/SharedBool.h"
#include "shared/SharedInt.h"
#include "shared/SharedObject.h"
#include "util/GameUtilities.h"

BotDriver::BotDriver(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input)
    : world_(world), assets_(assets), input_(input) {}

BotDriver::~BotDriver() = default;

bool BotDriver::tapPanelButton(const char* panel, const char* button) {
  engine::SceneObject* p = world_.findObject(panel);
  if (p == nullptr || !p->activeInHierarchy()) return false;
  engine::SceneObject* b = nullptr;
  for (engine::Transform* c : p->transform().children())
    if (c->object().name() == button) b = &c->object();
  if (b == nullptr) return false;
  const auto& rect = engine::RectTransform::on(*b);
  engine::Vec3 centre{0.0f};
  for (const engine::Vec3& corner : rect.worldCorners()) centre += corner * 0.25f;
  // The overlay canvas is laid out in the game's screen; the finger presses the display,
  // which may show the game in a band of it.
  const engine::Vec2 at = world_.input().letterbox().toDisplay({centre.x, centre.y});
  // One tap at a time: down, up, then give the panel a moment to close.
  const std::uint64_t now = world_.time().frameCount();
  if (now < lastTap_ + 10) return true;
  lastTap_ = now;
  input_.tap(at);
  return true;
}

void BotDriver::beforeFrame() {
  auto* current = assets_.find<SharedObject>("currentLevelObject");
  engine::SceneObject* level = current != nullptr ? current->get().get() : nullptr;
  if (level != nullptr && level->id() != level_) {
    // A new level clone: a fresh bot that sees it from its start.
    level_ = level->id();
    levelStart_ = world_.time().frameCount();
    reported_ = false;
    bot_ = std::make_unique<Autoplayer>(world_, assets_, input_);
  }
  const bool winShown = world_.findObject("WinPanel") != nullptr && world_.findObject("WinPanel")->activeInHierarchy();
  const bool loseShown = world_.findObject("LosePanel") != nullptr && world_.findObject("LosePanel")->activeInHierarchy();
  if (winShown || loseShown) {
    if (!reported_ && onLevelEnd_) {
      LevelResult r;
      if (auto* index = assets_.find<SharedInt>("currentLevel")) r.index = index->get();
      r.name = level != nullptr ? GameUtilities::GetNameWithoutClone(*level) : "";
      r.won = winShown;
      r.frames = static_cast<long>(world_.time().frameCount() - levelStart_);
      onLevelEnd_(r);
    }
    reported_ = true;
    tapPanelButton(winShown ? "WinPanel" : "LosePanel", winShown ? "NextButton" : "RetryButton");
    return;
  }
  if (bot_ && !reported_) bot_->beforeFrame();
}
