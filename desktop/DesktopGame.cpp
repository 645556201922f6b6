/*
 * Runs one session from opening to closing, with the frame limit, the timing figures and the
 * screenshot handled around its frame calls. A failed opening returns before the loop, so the
 * close below is reached only by a session that opened. A failed screenshot or replay turns the
 * outcome to Failed, but the run still ends in the usual way.
 */
#include "desktop/DesktopGame.h"

#include "desktop/DesktopSession.h"
#include "desktop/FrameTimes.h"

namespace {

// Frames left out of the frame-time figures: the first level load and the first uploads.
constexpr long kWarmUpFrames = 30;

}  // namespace

DesktopGame::Outcome DesktopGame::run(const GameData& data, const std::vector<LevelEntry>& levels, std::FILE* err) {
  DesktopSession session(options_);
  switch (session.open(data, levels, err)) {
    case DesktopSession::Opened: break;
    case DesktopSession::NoDisplay: displayError_ = session.displayError(); return Outcome::NoDisplay;
    case DesktopSession::BadData: return Outcome::BadData;
    case DesktopSession::BadArgument: return Outcome::BadArgument;
  }
  const auto& frames = options_.game.frames;
  FrameTimes times;
  Outcome outcome = Outcome::Finished;
  for (long frame = 0; !session.shouldClose(); ++frame) {
    if (frames && frame >= *frames) break;
    if (session.game().untilReached()) break;
    const double cpu = session.frame();
    // Frames count from 0, so 0 to 29 are skipped and frame 30 is the first measured.
    if (frame >= kWarmUpFrames) times.add(cpu, session.gpu().statistics().drawCalls);
    // The picture is read before present, because a swap leaves the back buffer's contents
    // undefined.
    if (frames && frame + 1 == *frames && !options_.screenshotFile.empty()) {
      std::string error;
      if (!engine::PngWriter::write(options_.screenshotFile, session.width(), session.height(), session.readScreen(),
                                    error)) {
        std::fprintf(err, "wisp: %s\n", error.c_str());
        outcome = Outcome::Failed;
      }
    }
    session.present();
  }
  if (!session.close(err)) outcome = Outcome::Failed;
  if (options_.frameStats) times.print(stdout, "frames after the first " + std::to_string(kWarmUpFrames));
  return outcome;
}
