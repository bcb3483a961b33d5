// A looping sprite cut from a vertical frame strip, timed from the tick
// count; copies share the frames.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/Surface.h"

class Animation {
 public:
  Animation();
  Animation(const Animation& other);
  Animation& operator=(const Animation& other);
  ~Animation();

  bool Load(const wchar_t* fileName, int32_t frameDuration);
  void Start(uint32_t tick, int32_t loops);
  void Advance(uint32_t tick);
  bool IsFinished() const;
  void SetColorKey(uint16_t color);
  void Draw(Surface& target, int32_t x, int32_t y) const;
  void DrawCentered(Surface& target, int32_t x, int32_t y) const;
  bool Assign(const Animation& other);
  void Release();

  std::vector<Surface*> frames;
  int32_t frameDuration;
  int32_t frameCount;
  int32_t currentFrame;
  uint32_t startTick;
  int32_t loopsLeft;
  int32_t* shareCount;
};
