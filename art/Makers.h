// Everything the generator writes, one maker per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/Artwork.h"
#include "art/Canvas.h"

// Glyph strips, rendered from the TrueType font file.
Image MakeFont(const std::string& fontFile);
Image MakeBigFont(const std::string& fontFile);

// Sprite strips, keyed black except the explosion (magenta).
Image MakeAsteroidStrip(int kind);
Image MakeExplosionStrip();
Image MakeMissileStrip();
Image MakeSatellite();

// Buttons and the popup row halves: keyed by their own top-left pixel.
Image MakeNukeButton();
Image MakeMenuButton();
Image MakeMenuLeft();
Image MakeMenuRight();

// Full-screen pictures.
Image MakeBackground();
Image MakeShop(const std::string& fontFile);
Image MakeGameOver();
Image MakeMainMenu(const std::string& fontFile);
// The icon, size x size pixels.
Image MakeIcon(int size);

// Pieces that pictures share: the missile with a flame of the given length
// (2 to 4), with coverage instead of a key; the radiation sign of the nuke.
Image MissileSprite(int flameLength);
void PaintNukeSign(Image& image, float cx, float cy, float radius);

// The explosion sound, 16-bit mono samples at kSoundRate per second.
constexpr int kSoundRate = 22050;
std::vector<int16_t> MakeExplosionSound();
// Throws std::runtime_error when the file cannot be written.
void SaveWav(const std::vector<int16_t>& samples, int rate, const std::string& path);
