#include "app/PlayedGame.h"

#include "engine/audio/AudioService.h"
#include "engine/input/Letterbox.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UiService.h"
#include "theme/SharedTheme.h"

PlayedGame::PlayedGame(const HeadlessOptions& options, bool memoryPreferences, bool realTime)
    : game_(options, memoryPreferences), realTime_(realTime) {
  // The game is made for phones held upright: a wider window or a phone held sideways
  // shows it in a band of the widest shape it takes, and the bars ask for the turn. The
  // window and the page hand their size and presses to the input, which maps both.
  world().input().setWidestAspect(engine::Letterbox::kWidestPortrait);
  world().service<engine::UiService>().setLandscapeNote(kLandscapeNote);
}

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
  // The scene's current theme colours the looks (the main scene names it currentTheme).
  looks_.followTheme(game_.assets().find<SharedTheme>("currentTheme"));
  step_ = dynamic_cast<engine::FixedStepClock*>(&world().clock());
  return started;
}

void PlayedGame::frame() {
  if (step_ != nullptr && realTime_) step_->setStep(real_.nextDelta());
  looks_.dress(world());
  game_.runFrame();
}
