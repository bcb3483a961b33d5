#include "SimRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core.h"
#include "platform/process.h"
#include "platform/sim/GameSim.h"

namespace scenario {

Script& Script::At(uint32_t at, const std::string& line) {
  lines.push_back({at, line});
  // Commands may be added in any order. The end moves along with the latest one, so it never falls
  // before a command.
  last = std::max(last, at);
  end = std::max(end, at);
  return *this;
}

Script& Script::Tap(uint32_t at, int x, int y) {
  return At(at, "tap " + std::to_string(x) + " " + std::to_string(y));
}

Script& Script::Shot(uint32_t at, const std::string& name) { return At(at, "shot " + name); }

Script& Script::End(uint32_t at) {
  // Measured against the last command and not the old end, so a later call can also shorten the
  // script. With the last command at 5000, End(60000) and then End(8000) gives 8000, while
  // End(3000) gives 5000.
  end = std::max(last, at);
  return *this;
}

Script& Script::Merge(const Script& other) {
  for (const Line& line : other.lines) At(line.at, line.text);
  // At has only moved the end as far as the other script's last command. If that is at 4000 but
  // the script ends at 9000, this keeps the quiet stretch after it.
  return End(std::max(end, other.end));
}

std::string Script::Text() const {
  std::vector<Line> sorted = lines;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Line& a, const Line& b) { return a.at < b.at; });
  std::ostringstream text;
  uint32_t now = 0;
  for (const Line& line : sorted) {
    // Waits are relative to the previous command, and equal times get none between them. A tap and
    // a shot at 400 with the end at 1000 become "wait 400", the tap, the shot and "wait 600".
    if (line.at > now) text << "wait " << line.at - now << '\n';
    now = line.at;
    text << line.text << '\n';
  }
  if (end > now) text << "wait " << end - now << '\n';
  return text.str();
}

namespace {

// game-sim plays a scenario's second of game time in about 5 ms on the
// plain build (a shot costs a few more) and starts in 10 ms; the sanitizers
// make that eight times as long, and two cores with the whole suite beside
// them twice again. A run ten times past that has hung: the time limit is
// a second and 50 ms a second of game time, or eight times both.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlower = 8;
#elif defined(_WIN32)
constexpr double kSlower = 3;  // under Wine, which starts a program in 0.1 to 0.3 s
#else
constexpr double kSlower = 1;
#endif
double TimeLimitSeconds(uint32_t gameMs) { return kSlower * (1 + 0.05 * gameMs / 1000); }
constexpr int kTimedOut = 124;  // timeout(1)'s status for a command it stopped

// The words of game-sim's command line, split at spaces as a shell would.
std::vector<std::string> Words(const std::string& arguments) {
  std::istringstream text(arguments);
  std::vector<std::string> words;
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

// "frames F, virtual ms T, sounds S": the number after the label.
long SummaryNumber(const std::string& out, const std::string& label) {
  // Searches from the end, so the last summary counts if other output comes before it. strtol
  // stops at the comma: "frames 8204, virtual" gives 8204. A missing label gives -1.
  size_t at = out.rfind(label);
  return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + label.size(), nullptr, 10);
}

}  // namespace

Picture SimRun::Shot(const std::string& name) const {
  Picture picture;
  SDL_Surface* loaded = IMG_Load((dir + "/" + name).c_str());
  // A file that is missing or cannot be decoded gives an empty picture and no test failure, so
  // callers check Empty() before they read pixels.
  if (loaded == nullptr) return picture;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return picture;
  picture.width = rgb->w;
  picture.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // SDL may pad its rows, so each row is found by the pitch and not by three times the width.
    const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) {
      // Three bytes per pixel, in the order red, green, blue. Full red (255, 0, 0) becomes 31 <<
      // 11, which is 0xF800, and white becomes 0xFFFF.
      const uint8_t* p = row + 3 * x;
      // The screenshot widened each RGB565 channel; its top bits are the
      // display memory's.
      picture.pixels.push_back(
          static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
    }
  }
  SDL_FreeSurface(rgb);
  return picture;
}

std::string SimRun::File(const std::string& name) const {
  return support::ReadFile(dir + "/" + name);
}

int SimRun::Frames() const { return static_cast<int>(SummaryNumber(out, "frames ")); }
// Without a summary the -1 turns into 4294967295 here, since the result is unsigned.
uint32_t SimRun::VirtualMs() const {
  return static_cast<uint32_t>(SummaryNumber(out, "virtual ms "));
}
int SimRun::Sounds() const { return static_cast<int>(SummaryNumber(out, "sounds ")); }

int RunGameSimIn(const std::string& dir, const std::string& arguments, const std::string& out,
                 const std::string& err, uint32_t gameMs) {
  // A run past the limit has hung, and is killed rather than left to hold
  // the test until CTest gives up on it; after one, the game-sim of this
  // build hangs, and the later runs of the test are not made to wait too.
  static bool hung = false;
  if (hung) {
    ADD_FAILURE() << "game-sim not run: an earlier run hung";
    return kTimedOut;
  }
  const double limit = TimeLimitSeconds(gameMs);
  platform::process::Child gameSim(SKYFALL_GAME_SIM, Words(arguments), dir, out, err);
  if (!gameSim.Started()) {
    ADD_FAILURE() << "cannot start game-sim: " << platform::process::LastFailure();
    return -1;
  }
  if (const std::optional<int> exit = gameSim.Wait(static_cast<uint32_t>(limit * 1000))) {
    return *exit;
  }
  gameSim.Kill();
  hung = true;
  ADD_FAILURE() << "game-sim ran past " << limit << " s for " << gameMs
                << " ms of game time and was stopped";
  return kTimedOut;
}

SimRun RunGameSim(const Script& script, const std::vector<std::string>& options) {
  SimRun run;
  run.folder = std::make_shared<const support::TempFolder>("game-sim");
  run.dir = run.folder->Path();
  if (run.dir.empty()) {
    ADD_FAILURE() << "cannot make a directory for game-sim";
    return run;
  }
  std::ofstream(run.dir + "/script.txt") << script.Text();
  std::string arguments;
  for (const std::string& option : options) arguments += option + " ";
  run.status =
      RunGameSimIn(run.dir, arguments + "script.txt", "out.txt", "err.txt", script.EndTime());
  run.out = run.File("out.txt");
  run.err = run.File("err.txt");
  return run;
}

SimRun RunOnDevice(const Script& script, std::unique_ptr<platform::sim::Simulator> device) {
  SimRun run;
  run.folder = std::make_shared<const support::TempFolder>("in-process");
  run.dir = run.folder->Path();
  std::vector<platform::sim::Command> commands;
  std::istringstream text(script.Text());
  const std::filesystem::path home = std::filesystem::current_path();
  const platform::Result parsed = platform::sim::ParseScript(text, commands);
  std::error_code moved;
  if (parsed.ok) std::filesystem::current_path(run.dir, moved);
  if (!parsed.ok || moved) {
    ADD_FAILURE() << "cannot play the script: " << parsed.reason << moved.message();
    return run;
  }
  platform::sim::Simulator& installed = *device;
  platform::InstallBackend(std::move(device));
  platform::SetTracing(false);
  std::ostringstream err;
  run.status = platform::sim::RunScript(commands, installed, platform::RunGame, err);
  run.err = err.str();
  platform::InstallBackend(nullptr);
  std::filesystem::current_path(home);
  return run;
}

SimRun RunAsleep(const Script& script, uint32_t sleepsAt, uint32_t asleep) {
  auto device = std::make_unique<platform::sim::Simulator>();
  platform::sim::Simulator& asleepDevice = *device;
  asleepDevice.At(asleepDevice.Now() + sleepsAt,
                  [&asleepDevice, asleep] { asleepDevice.SetNow(asleepDevice.Now() + asleep); });
  return RunOnDevice(script, std::move(device));
}

}  // namespace scenario
