// A replay played from its file to the line that says how it went.
#include <fstream>
#include <ostream>

#include "Player.h"
#include "platform/core.h"
#include "platform/process.h"

namespace platform::replay {

namespace {

// The unsigned difference stays right when the tick count wraps: from start 4294967290 to tick 10
// it gives 16 ms.
void Summary(std::ostream& out, const Player& player) {
  const Observer& seen = player.Seen();
  out << "replay matches: " << seen.Frames() << " frames, "
      << static_cast<uint32_t>(seen.LastTick() - player.Recorded().start) << " virtual ms, "
      << seen.Sounds() << " sounds\n";
}

// Where the replay stood when it stopped matching or stopping.
std::string Place(const Player& player) {
  return "frame " + std::to_string(player.Seen().Frames()) + " (tick " +
         std::to_string(player.Seen().LastTick()) + ")";
}

// Only a divergence gives 1. An early end prints its own line and still goes on to the summary,
// while a stopped replay returns 0 without one.
int Report(const Player& player, std::ostream& out) {
  switch (player.Result()) {
    case Player::Outcome::Diverged:
      out << "replay diverged at " << Place(player) << ": " << player.What() << '\n';
      return 1;
    case Player::Outcome::EndsEarly:
      out << "replay ends early at " << Place(player) << ": " << player.What()
          << "; played up to its last checkpoint\n";
      break;
    case Player::Outcome::Stopped:
      out << "replay stopped at " << Place(player) << ": " << player.What() << '\n';
      return 0;
    default:
      break;
  }
  Summary(out, player);
  return 0;
}

// Game time from the start to the last checkpoint.
uint32_t Length(const Replay& replay) {
  if (replay.segments.empty()) return 0;
  return replay.segments.back().checkpoint.tick - replay.header.start;
}

}  // namespace

int PlayReplay(const std::string& file, std::unique_ptr<Backend> screen,
               const PlayOptions& options, std::ostream& out, std::ostream& err,
               const std::function<int()>& game) {
  std::ifstream in(file, std::ios::binary);
  Replay replay;
  Result read = in ? ReadReplay(in, replay) : Result::Failure("no such file");
  if (!read.ok) {
    err << process::Line("cannot replay " + file + ": " + read.reason);
    return 2;
  }
  // A seek back plays the game again from its start, in a fresh device.
  for (bool rerun = false;; rerun = true) {
    if (options.viewer) options.viewer->Begin(Length(replay));
    auto owned = std::make_unique<Player>(replay, std::move(screen), options, rerun);
    Player& player = *owned;
    InstallBackend(std::move(owned));
    game();
    player.Finish();
    if (player.Result() != Player::Outcome::Rewound) {
      int status = Report(player, out);
      InstallBackend(nullptr);
      return status;
    }
    screen = player.TakeScreen();
  }
}

}  // namespace platform::replay
