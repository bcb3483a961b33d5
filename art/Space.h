// The starry sky and the Earth that several pictures share.
#pragma once

#include <cstdint>
#include <functional>

#include "art/Canvas.h"

// The y of the Earth's edge at a given x, in pixel coordinates.
using Limb = std::function<float(float x)>;

// The battle's edge, drawn so that row artwork::EarthEdge(x) of every column
// is more Earth than sky and the row above it more sky than Earth.
float BattleLimb(float x);

// A deep blue sky with faint nebulae.
void PaintSky(Image& image, uint32_t seed);
// Stars of many brightnesses and tints, only where allowed.
void PaintStars(Image& image, uint32_t seed, int count,
                const std::function<bool(int x, int y)>& allowed);

// The Earth below the limb: oceans, land and clouds seen at a slant, lit from
// the left, with a glowing atmosphere along its edge. centreX is the x the
// limb is highest at.
struct Earth {
  Limb limb;
  float centreX;
  uint32_t seed;
};
void PaintEarth(Image& image, const Earth& earth);

// A whole Earth seen from afar, lit from the top left, in a halo of air. At
// ruin 0 it is the living planet; towards 1 it is scorched and split by
// glowing rifts, and its halo turns to fire.
struct Globe {
  float cx;
  float cy;
  float radius;
  uint32_t seed;
  float ruin;
};
void PaintGlobe(Image& image, const Globe& globe);

// A burning rock falling from the tail end towards its head, its trail
// widening and brightening to a white-hot head.
void PaintMeteor(Image& image, float tailX, float tailY, float headX, float headY, float size);
