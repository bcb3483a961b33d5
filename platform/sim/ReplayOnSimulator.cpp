/*
 * Plays a recorded run on a fresh Simulator and, when a screenshot interval is given, hooks a
 * Shooter into the player's tick callback. The callback holds the Shooter by reference, so the
 * Shooter must outlive the PlayReplay call. A picture that cannot be written does not stop the
 * replay; it ends further pictures and shows in the answer.
 */
#include "ReplayOnSimulator.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "Screenshot.h"
#include "platform/core.h"
#include "platform/process.h"
#include "platform/replay.h"

namespace platform::sim {

namespace {

// A picture every `every` ms; the first at the start.
class Shooter {
 public:
  Shooter(uint32_t every, std::string folder, std::ostream& err)
      : every(every), folder(std::move(folder)), err(err) {}

  void operator()(uint32_t elapsed) {
    if (failed || elapsed < next) return;
    char name[32];
    std::snprintf(name, sizeof name, "/%09u.png", static_cast<unsigned>(elapsed));
    Result shot = WriteScreenshot(folder + name, platform::DisplayMemory().data(),
                                  platform::kScreenWidth, platform::kScreenHeight);
    if (!shot.ok) {
      err << process::Line("cannot write " + folder + name + ": " + shot.reason);
      failed = true;
    }
    // The next multiple of every after elapsed: with 100 and a tick at 250, 300. Multiples that a
    // long tick jumps over get no picture of their own.
    next = (elapsed / every + 1) * static_cast<uint64_t>(every);
  }
  bool Failed() const { return failed; }

 private:
  uint32_t every;
  std::string folder;
  std::ostream& err;
  uint64_t next = 0;
  bool failed = false;
};

}  // namespace

int ReplayOnSimulator(const Arguments& arguments, std::ostream& out, std::ostream& err,
                      const std::function<int()>& game) {
  std::error_code failed;
  if (arguments.shotEvery) std::filesystem::create_directories(arguments.shotFolder, failed);
  // Still clear when no pictures were asked for.
  if (failed) {
    err << process::Line("cannot make " + arguments.shotFolder + ": " + failed.message());
    return 2;
  }
  Shooter shooter(arguments.shotEvery, arguments.shotFolder, err);
  platform::replay::PlayOptions options;
  if (arguments.shotEvery) options.onTick = [&](uint32_t elapsed) { shooter(elapsed); };
  int status = platform::replay::PlayReplay(arguments.replay, std::make_unique<Simulator>(),
                                            options, out, err, game);
  // A lost picture turns only a 0 into 1; any other status stands.
  return shooter.Failed() && status == 0 ? 1 : status;
}

}  // namespace platform::sim
