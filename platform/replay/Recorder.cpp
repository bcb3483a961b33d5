#include "Recorder.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core.h"

namespace platform::replay {

Recorder::Recorder(std::unique_ptr<Backend> inner, std::unique_ptr<std::ostream> out,
                   bool tracing)
    : Forwarding(std::move(inner)), out(std::move(out)), previous(this->inner->Ticks()),
      observer(previous, this->inner->ExecutablePath()) {
  Header header;
  header.width = kScreenWidth;
  header.height = kScreenHeight;
  header.start = previous;
  header.tracing = tracing;
  header.executable = this->inner->ExecutablePath();
  WriteHeader(*this->out, header);
  this->out->flush();
}

bool Recorder::Finish() {
  if (!finished) {
    Checkpoint();
    WriteEnd(*out);
    out->flush();
    finished = true;
  }
  return out->good();
}

bool Recorder::Flag(replay::Flag kind, bool answer) {
  segment.flags[kind].Add(answer);
  return answer;
}

std::string Recorder::Text(replay::Text kind, std::string answer) {
  segment.texts[kind].push_back(answer);
  return answer;
}

bool Recorder::OpenWindow(int width, int height) {
  return Flag(kOpenWindow, inner->OpenWindow(width, height));
}

std::string Recorder::WindowError() { return Text(kWindowError, inner->WindowError()); }

bool Recorder::OtherInstanceExists() { return Flag(kOtherInstance, inner->OtherInstanceExists()); }

std::string Recorder::ExecutablePath() { return Text(kExecutablePath, inner->ExecutablePath()); }

uint32_t Recorder::Ticks() {
  uint32_t answer = inner->Ticks();
  segment.AddTick(answer - previous);
  previous = answer;
  observer.Ticked(answer);
  if (observer.SecondPassed()) Checkpoint();
  return answer;
}

bool Recorder::PollInput(InputEvent& event) {
  bool any = inner->PollInput(event);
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

// Written and flushed a second at a time, so a crash or a kill loses at
// most the second it happened in.
void Recorder::Checkpoint() {
  segment.CloseTicks();
  segment.checkpoint = observer.Take();
  WriteSegment(*out, segment);
  out->flush();
  segment = Segment();
}

bool StartRecording(const std::string& file, std::unique_ptr<Backend> inner, bool tracing,
                    Recording& recording, std::string& error) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) {
    error = "cannot write replay " + file + ": " + std::strerror(errno);
    return false;
  }
  recording = RecordInto(std::move(out), std::move(inner), tracing);
  return true;
}

Recording RecordInto(std::unique_ptr<std::ostream> out, std::unique_ptr<Backend> inner,
                     bool tracing) {
  auto recorder = std::make_unique<Recorder>(std::move(inner), std::move(out), tracing);
  Recorder* finishing = recorder.get();
  std::function<bool()> finish = [finishing] { return finishing->Finish(); };
  return Recording{std::move(recorder), std::move(finish)};
}

}  // namespace platform::replay
