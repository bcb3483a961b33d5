// Reaching the generated artwork in the executables' folder, and measuring
// what its pixels show.
#pragma once

#include <cstdint>
#include <string>

#include "art/Artwork.h"
#include "gfx/Surface.h"

namespace arttest {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kMagenta = 0xF81F;

std::string HostPath(const std::string& file);
// Loads a file of the executables' folder the way the game does.
bool Load(Surface& surface, const std::string& file);
std::wstring DevicePath(const std::string& file);

// 0 (black) to 255 (white).
int Luminance(uint16_t color);
// How many pixels of the surface inside the rectangle are not the colour.
int CountOther(const Surface& surface, const artwork::Rect& area, uint16_t color);
// The mean colour inside the rectangle, and how far two such colours lie
// apart (the largest channel difference, 0 to 255).
struct Mean {
  double r, g, b;
};
Mean MeanColor(const Surface& surface, const artwork::Rect& area);
double Distance(const Mean& a, const Mean& b);

}  // namespace arttest
