#include "Recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core.h"

namespace platform::replay {

namespace {

std::string EndMark() {
  std::ostringstream text;
  WriteEnd(text);
  return text.str();
}

}  // namespace

Recorder::Recorder(std::unique_ptr<Backend> inner, std::unique_ptr<std::ostream> out,
                   size_t largest)
    : Forwarding(std::move(inner)),
      out(std::move(out)),
      largest(std::min(largest, kLargestFile)),
      previous(this->inner->Ticks()),
      start(previous),
      observer(previous, this->inner->ExecutablePath()) {
  Header header;
  header.width = kScreenWidth;
  header.height = kScreenHeight;
  header.start = start;
  header.executable = this->inner->ExecutablePath();
  std::ostringstream text;
  WriteHeader(text, header);
  Write(text.str(), EndMark().size());
}

Result Recorder::Finish() {
  if (!finished) {
    Checkpoint();
    Write(EndMark(), 0);
    finished = true;
  }
  if (failure.empty()) return {};
  return Result::Failure(failure);
}

bool Recorder::Flag(replay::Flag kind, bool answer) {
  segment.flags[kind].Add(answer);
  return answer;
}

std::string Recorder::Text(replay::Text kind, std::string answer) {
  segment.texts[kind].push_back(answer);
  return answer;
}

// A failure's reason follows its answer, as the file has always had it.
Result Recorder::OpenWindow(int width, int height) {
  Result opened = inner->OpenWindow(width, height);
  if (!Flag(kOpenWindow, opened.ok)) Text(kWindowError, opened.reason);
  return opened;
}

// The game sees a claim it cannot have as another copy's: that is what is
// recorded, and the reason was reported when it happened.
CopyClaim Recorder::ClaimCopy(const std::wstring& className, const std::wstring& title) {
  CopyClaim claim = inner->ClaimCopy(className, title);
  Flag(kOtherCopy, claim.outcome != CopyClaim::kClaimed);
  return claim;
}

std::string Recorder::ExecutablePath() { return Text(kExecutablePath, inner->ExecutablePath()); }

uint32_t Recorder::Ticks() {
  uint32_t answer = inner->Ticks();
  segment.AddTick(answer - previous);
  previous = answer;
  observer.Ticked(answer);
  if (observer.SecondPassed()) Checkpoint();
  return answer;
}

// A second takes at most the inputs the reader accepts of one: the rest
// wait in the host's queue for the next, as from a host that delivers no
// faster (a page's script can queue any number).
bool Recorder::PollInput(InputEvent& event) {
  bool any = inputs < kMostInputs && inner->PollInput(event);
  inputs += any;
  segment.AddInput(any, event);
  return any;
}

void Recorder::Present(const uint16_t* pixels, int width, int height) {
  inner->Present(pixels, width, height);
  if (observer.Presented()) Checkpoint();
}

void Recorder::PlaySound(const std::string& hostPath) {
  inner->PlaySound(hostPath);
  observer.SoundStarted(hostPath);
}

// A second the reader would refuse (a game that asks more of the device in
// a second than the bounds allow) is not written: the file stays a replay
// cut short.
void Recorder::Checkpoint() {
  segment.CloseTicks();
  segment.checkpoint = observer.Take();
  Result real = WithinASecond(segment);
  if (!real.ok) {
    Stop("the second up to " + std::to_string(observer.LastTick() - start) + " ms " +
         real.reason);
  }
  std::ostringstream text;
  WriteSegment(text, segment);
  segment = Segment();
  inputs = 0;
  Write(text.str(), EndMark().size());
}

void Recorder::Stop(const std::string& why) {
  if (full) return;
  full = true;
  inner->Report(why + ": the rest of the run is not recorded");
}

// Written and flushed a second at a time, so a crash or a kill loses at
// most the second it happened in. A file at the cap takes no more seconds
// (nor its end mark): it stays a replay cut short, which the player plays
// up to its last checkpoint and reads as such.
void Recorder::Write(const std::string& text, size_t after) {
  if (full) return;
  if (written + text.size() + after > largest) {
    return Stop("the replay reached its cap of " + std::to_string(largest) + " bytes at " +
                std::to_string(observer.LastTick() - start) + " ms");
  }
  errno = 0;
  *out << text;
  out->flush();
  written += text.size();
  if (!*out && failure.empty()) failure = errno ? std::strerror(errno) : "write failed";
}

Result StartRecording(const std::string& file, std::unique_ptr<Backend> inner,
                      Recording& recording) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) return Result::Failure("cannot write replay " + file + ": " + std::strerror(errno));
  recording = RecordInto(std::move(out), std::move(inner), kLargestFile);
  recording.finish = [finish = std::move(recording.finish), file] {
    Result finished = finish();
    if (finished.ok) return finished;
    return Result::Failure("cannot write replay " + file + ": " + finished.reason);
  };
  return {};
}

Recording RecordInto(std::unique_ptr<std::ostream> out, std::unique_ptr<Backend> inner,
                     size_t largest) {
  auto recorder = std::make_unique<Recorder>(std::move(inner), std::move(out), largest);
  Recorder* finishing = recorder.get();
  std::function<Result()> finish = [finishing] { return finishing->Finish(); };
  return Recording{std::move(recorder), std::move(finish)};
}

}  // namespace platform::replay
