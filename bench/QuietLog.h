#pragma once
// Keeps the log silent while a benchmark runs (the game's info lines would otherwise go to
// the console in every iteration): while one lives, the log's lines go to a sink that drops
// them.
#include "engine/log/Log.h"

class QuietLog final : public engine::LogSink {
public:
  QuietLog() { engine::Log::addSink(this); }
  ~QuietLog() override { engine::Log::removeSink(this); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  void write(const engine::LogLine&) override {}
};
