// The simulated device: its clock moves only when the game sleeps.
#include "platform/sim.h"

#include "platform/process.h"

#include <algorithm>
#include <utility>

namespace platform::sim {

namespace {

// A scheduled tick counts as reached when the clock is at most 2^31 - 1
// past it: the signed difference works across the 2^32 wrap.
bool Reached(uint32_t clock, uint32_t tick) { return static_cast<int32_t>(clock - tick) >= 0; }

}  // namespace

Simulator::Simulator(const Options& options) : options(options), clock(options.startTick) {}

void Simulator::Advance(uint32_t milliseconds) { MoveClock(milliseconds); }

void Simulator::Sleep(uint32_t milliseconds) {
  MoveClock(static_cast<uint64_t>(milliseconds) * options.step);
}

// Runs each action that falls due on the way at its own tick, so whatever it
// does (queued input, a screenshot) happens at the time it was meant for.
void Simulator::MoveClock(uint64_t milliseconds) {
  uint64_t remaining = milliseconds;
  for (;;) {
    RunDueActions();
    auto next = NextAction();
    if (next == scheduled.end()) break;
    uint32_t ahead = next->tick - clock;
    if (ahead > remaining) break;
    clock = next->tick;
    remaining -= ahead;
  }
  clock += static_cast<uint32_t>(remaining);
  RunDueActions();
}

std::vector<Simulator::Scheduled>::iterator Simulator::NextAction() {
  return std::min_element(scheduled.begin(), scheduled.end(),
                          [&](const Scheduled& a, const Scheduled& b) {
                            auto aheadA = static_cast<int32_t>(a.tick - clock);
                            auto aheadB = static_cast<int32_t>(b.tick - clock);
                            return aheadA != aheadB ? aheadA < aheadB : a.order < b.order;
                          });
}

void Simulator::RunDueActions() {
  for (;;) {
    auto next = NextAction();
    if (next == scheduled.end() || !Reached(clock, next->tick)) return;
    // Taken out first: the action may schedule more.
    std::function<void()> action = std::move(next->action);
    scheduled.erase(next);
    action();
  }
}

void Simulator::At(uint32_t tick, std::function<void()> action) {
  scheduled.push_back({tick, nextOrder++, std::move(action)});
}

void Simulator::Queue(const platform::InputEvent& event) { input.push_back(event); }

bool Simulator::PollInput(platform::InputEvent& event) {
  RunDueActions();
  if (input.empty()) return false;
  event = input.front();
  input.pop_front();
  return true;
}

platform::Result Simulator::OpenWindow(int width, int height) {
  (void)width;
  (void)height;
  if (options.noWindow) {
    return platform::Result::Failure("the simulated device was started without a window");
  }
  return {};
}

bool Simulator::BeginFrame() {
  if (beginDrawFailures <= 0) return true;
  --beginDrawFailures;
  return false;
}

void Simulator::Present(const uint16_t* pixels, int width, int height) {
  (void)pixels;
  (void)width;
  (void)height;
  ++frames;
}

void Simulator::Report(const std::string& message) {
  reports.push_back(message);
  ProcessBackend::Report(message);
}

std::string Simulator::ExecutablePath() {
  return executable.empty() ? platform::process::ExecutablePath() : executable;
}

}  // namespace platform::sim
