/*
 * Pictures are built from floating-point pixels of colour and coverage, and become bytes only when
 * saved. Paint turns a shape's signed distance into coverage and hands the shade's colour to
 * Blend; Draw sends another image's pixels through the same Blend. Colour is stored without its
 * alpha multiplied in, so Blend divides the alpha back out and ToSurface multiplies by it only
 * when the alpha channel is dropped. Keyed returns a new image in which a key colour stands in for
 * coverage.
 */
#include "art/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

Color Rgb(int red, int green, int blue) { return {red / 255.0f, green / 255.0f, blue / 255.0f}; }
Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f}; }
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Color Mix(Color a, Color b, float t) { return a * (1 - t) + b * t; }
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// Edges 0 and 4 with x = 1 give t = 0.25 and a result of 0.0625 * 2.5, about 0.156. The edges must
// differ, because their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape RoundedBox(float left, float top, float right, float bottom, float radius) {
  float cx = (left + right) / 2;
  float cy = (top + bottom) / 2;
  // Half extents of an inner box, smaller by the radius; subtracting the radius from the distance
  // later grows it back with round corners. For a box from 0 to 10 with radius 2, hx is 3; halfway
  // up the right side dx is 2, and 2 - 2 puts the edge at 0.
  float hx = (right - left) / 2 - radius;
  float hy = (bottom - top) / 2 - radius;
  return [=](float x, float y) {
    float dx = std::abs(x - cx) - hx;
    float dy = std::abs(y - cy) - hy;
    float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    // Inside the inner box outside is 0, and the larger of the two negative offsets measures the
    // way to the nearest side.
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
  };
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Image::Set(int x, int y, Color color, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[y * width_ + x] = {color, alpha};
}

void Image::Blend(int x, int y, Color color, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Pixel& p = pixels_[y * width_ + x];
  // The early return keeps alpha above 0, so the division by out is defined. Laying 0.5 over 0.5
  // gives 0.75, with the new colour weighing two thirds and the old one third.
  float out = alpha + p.alpha * (1 - alpha);
  p.color = (color * alpha + p.color * (p.alpha * (1 - alpha))) * (1 / out);
  p.alpha = out;
}

void Image::Fill(Color color) {
  for (Pixel& p : pixels_) p = {color, 1};
}

void Image::Shader(const Shade& shade) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Set(x, y, shade(x + 0.5f, y + 0.5f));
}

void Image::Paint(const Shape& shape, const Shade& shade, float opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float cx = x + 0.5f;
      float cy = y + 0.5f;
      // A pixel centre exactly on the edge is half covered; half a pixel further in is full, half
      // a pixel further out is nothing.
      float cover = Clamp01(0.5f - shape(cx, cy));
      if (cover > 0) Blend(x, y, shade(cx, cy), cover * opacity);
    }
  }
}

void Image::Paint(const Shape& shape, Color color, float opacity) {
  Paint(
      shape, [color](float, float) { return color; }, opacity);
}

void Image::Draw(const Image& source, int x, int y) {
  for (int sy = 0; sy < source.height_; ++sy) {
    for (int sx = 0; sx < source.width_; ++sx) {
      const Pixel& p = source.At(sx, sy);
      Blend(x + sx, y + sy, p.color, p.alpha);
    }
  }
}

namespace {

int ToByte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); }

// The 16-bit colour the game makes of an 8-bit one: low bits dropped.
int ToRgb565(Color color) {
  return ((ToByte(color.r) & 0xF8) << 8) | ((ToByte(color.g) & 0xFC) << 3) | (ToByte(color.b) >> 3);
}

}  // namespace

Image Image::Keyed(Color key) const {
  Image out(width_, height_);
  // Comparing in 16 bits also catches near misses: with a black key, Rgb(7, 3, 7) loses all its
  // set bits and reads as the key.
  const int keyValue = ToRgb565(key);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    Color c = pixels_[i].alpha >= 0.5f ? pixels_[i].color : key;
    // A covered pixel the game would read as the key would be a hole; a lift
    // of a few levels sets the bits that black and magenta both lack.
    if (pixels_[i].alpha >= 0.5f && ToRgb565(c) == keyValue) c = c + Color{0.04f, 0.04f, 0.04f};
    out.pixels_[i] = {c, 1};
  }
  return out;
}

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr ToSurface(const Image& image, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), channels * 8,
                                     withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  for (int y = 0; y < image.Height(); ++y) {
    // Rows are stepped by the pitch, since SDL may pad a row beyond its pixels.
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < image.Width(); ++x) {
      const Image::Pixel& p = image.At(x, y);
      Uint8* out = row + x * channels;
      // Without alpha the picture lies on black.
      float cover = withAlpha ? 1 : p.alpha;
      out[0] = static_cast<Uint8>(ToByte(p.color.r * cover));
      out[1] = static_cast<Uint8>(ToByte(p.color.g * cover));
      out[2] = static_cast<Uint8>(ToByte(p.color.b * cover));
      if (withAlpha) out[3] = static_cast<Uint8>(ToByte(p.alpha));
    }
  }
  return surface;
}

void Check(int result, const std::string& path) {
  if (result != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace

void Image::SavePng(const std::string& path, bool withAlpha) const {
  // The temporary surface lives until the whole statement ends, so the pointer stays valid during
  // the write, and the surface is freed even when Check throws.
  Check(IMG_SavePNG(ToSurface(*this, withAlpha).get(), path.c_str()), path);
}

void Image::SaveJpeg(const std::string& path) const {
  Check(IMG_SaveJPG(ToSurface(*this, false).get(), path.c_str(), 95), path);
}
