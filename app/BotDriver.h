#pragma once
// Plays the game with the bot from level to level, through the player's input only: the
// bot steers and taps in a level; on the end panel, the driver taps the panel's button,
// as a player would, and the next level (or the same one again) comes.
#include <functional>
#include <memory>
#include <string>

#include "bot/Autoplayer.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

class BotDriver {
public:
  struct LevelResult {
    int index = 0;          // the level's index in the list
    std::string name;       // the level's name
    bool won = false;
    long frames = 0;        // from the level's start to its end
  };

  BotDriver(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input);
  ~BotDriver();
  BotDriver(const BotDriver&) = delete;
  BotDriver& operator=(const BotDriver&) = delete;

  // Called before every frame.
  void beforeFrame();
  // Called with each level's result once its end panel shows.
  void onLevelEnd(std::function<void(const LevelResult&)> callback) { onLevelEnd_ = std::move(callback); }

private:
  bool tapPanelButton(const char* panel, const char* button);

  engine::World& world_;
  engine::AssetStore& assets_;
  engine::ScriptedInput& input_;
  std::unique_ptr<Autoplayer> bot_;
  engine::ObjectId level_;
  std::uint64_t levelStart_ = 0;
  std::uint64_t lastTap_ = 0;
  bool reported_ = false;
  std::function<void(const LevelResult&)> onLevelEnd_;
};
