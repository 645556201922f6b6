#pragma once
// No screen as a platform (app/Platform.h): it lends nothing. The game runs on the fixed
// step with the scripted finger or the bot, draws nothing, is silent, and keeps its
// preferences and analytics in the files the command line names; a run ends after a set
// number of frames.
#include "app/Platform.h"

class HeadlessPlatform final : public Platform {};
