// Frame-strip sprites: cut once from a vertical strip, shared by every copy,
// each copy with its own clock and loop counter.
#include "gfx/Animation.h"

#include <cstdint>

Animation::Animation()
    : frameDuration(0),
      frameCount(0),
      currentFrame(0),
      startTick(0),
      loopsLeft(0),
      shareCount(nullptr) {}

Animation::Animation(const Animation& other) : Animation() { Assign(other); }

Animation& Animation::operator=(const Animation& other) {
  Assign(other);
  return *this;
}

Animation::~Animation() { Release(); }

bool Animation::Load(const wchar_t* fileName, int32_t duration) {
  Release();
  shareCount = new int32_t(1);
  currentFrame = 0;
  frameDuration = duration;

  Surface strip;
  if (!strip.Load(fileName) || strip.height < 1) return false;
  // Column 0 marks the rows of each frame with the colour of pixel (0, 0).
  const uint16_t marker = strip.GetPixel(0, 0);
  auto marked = [&](int32_t row) { return strip.GetPixel(0, row) == marker; };
  int32_t start = 0;
  while (start < strip.height) {
    int32_t end = start;
    while (end < strip.height && marked(end)) ++end;
    Surface* frame = new Surface();
    frames.push_back(frame);
    frameCount = static_cast<int32_t>(frames.size());
    frame->Create(strip.width - 1, end - start);
    strip.Blit(*frame, -1, -start);
    start = end + 1;
    while (start < strip.height && !marked(start)) ++start;
  }
  return true;
}

void Animation::Start(uint32_t tick, int32_t loops) {
  startTick = tick;
  loopsLeft = loops;
}

void Animation::Advance(uint32_t tick) {
  if (frameDuration == 0 || frameCount <= 0 || loopsLeft == 0) return;
  // The time since the start, modulo 2^32 and taken as signed; divided in
  // 64 bits only so that the most negative time over -1 cannot overflow.
  const auto elapsed = static_cast<int32_t>(tick - startTick);
  const int64_t step = static_cast<int64_t>(elapsed) / frameDuration;
  const auto frame = static_cast<int32_t>(step % frameCount);
  if (currentFrame > frame && loopsLeft > 0) --loopsLeft;
  currentFrame = frame < 0 ? 0 : frame;
}

bool Animation::IsFinished() const { return loopsLeft == 0; }

void Animation::SetColorKey(uint16_t color) {
  for (Surface* frame : frames) frame->SetColorKey(color);
}

void Animation::Draw(Surface& target, int32_t x, int32_t y) const {
  if (frameCount > 0 && loopsLeft != 0) frames[currentFrame]->Blit(target, x, y);
}

void Animation::DrawCentered(Surface& target, int32_t x, int32_t y) const {
  if (frameCount > 0 && loopsLeft != 0) frames[currentFrame]->BlitCentered(target, x, y);
}

bool Animation::Assign(const Animation& other) {
  // Releasing first would delete the very frames a self-assignment keeps.
  if (&other == this) return true;
  Release();
  shareCount = other.shareCount;
  if (shareCount) ++*shareCount;
  frameDuration = other.frameDuration;
  frameCount = other.frameCount;
  frames = other.frames;
  currentFrame = 0;
  return true;
}

void Animation::Release() {
  if (shareCount && --*shareCount == 0) {
    for (Surface* frame : frames) delete frame;
    delete shareCount;
  }
  frames.clear();
  frameCount = 0;
  shareCount = nullptr;
}
