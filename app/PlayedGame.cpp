#include "app/PlayedGame.h"

#include "engine/audio/AudioService.h"
#include "engine/render/RenderService.h"

PlayedGame::PlayedGame(const HeadlessOptions& options, bool memoryPreferences, bool realTime)
    : game_(options, memoryPreferences), realTime_(realTime) {}

PlayedGame::~PlayedGame() {
  setRenderer(nullptr);
  setSound(nullptr);
}

void PlayedGame::setRenderer(engine::GraphicsBackend* renderer) {
  world().service<engine::RenderService>().setBackend(renderer);
}

void PlayedGame::setSound(engine::AudioBackend* sound) { world().service<engine::AudioService>().setBackend(sound); }

HeadlessGame::StartResult PlayedGame::start(const std::vector<LevelEntry>& levels, const std::string& sceneFile,
                                            std::FILE* err) {
  const HeadlessGame::StartResult started = game_.start(levels, sceneFile, err);
  step_ = dynamic_cast<engine::FixedStepClock*>(&world().clock());
  return started;
}

void PlayedGame::frame() {
  if (step_ != nullptr && realTime_) step_->setStep(real_.nextDelta());
  looks_.dress(world());
  game_.runFrame();
}
