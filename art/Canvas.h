// The generator's drawing surface: floating-point colour with coverage,
// painted through signed-distance shapes, written out as PNG or JPEG.
#pragma once

#include <functional>
#include <string>
#include <vector>

constexpr float kPi = 3.14159265f;

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
};

Color Rgb(int red, int green, int blue);
Color operator+(Color a, Color b);
Color operator*(Color c, float f);
Color operator*(Color a, Color b);
Color Mix(Color a, Color b, float t);
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float x);

// Signed distance of a point to a shape: negative inside, in pixels.
using Shape = std::function<float(float x, float y)>;
// The colour of a shape at a point.
using Shade = std::function<Color(float x, float y)>;

Shape Circle(float cx, float cy, float radius);
Shape RoundedBox(float left, float top, float right, float bottom, float radius);

class Image {
 public:
  struct Pixel {
    Color color;
    float alpha = 0;
  };

  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Pixel& At(int x, int y) const { return pixels_[y * width_ + x]; }

  // Both ignore positions outside the image.
  void Set(int x, int y, Color color, float alpha = 1);
  // Lays colour over the pixel with the given opacity.
  void Blend(int x, int y, Color color, float alpha);
  void Fill(Color color);
  // Fills every pixel from its position (centre at x + 0.5, y + 0.5).
  void Shader(const Shade& shade);
  // Paints a shape with edges smoothed over one pixel.
  void Paint(const Shape& shape, const Shade& shade, float opacity = 1);
  void Paint(const Shape& shape, Color color, float opacity = 1);
  // Lays another image over this one with its top-left corner at (x, y).
  void Draw(const Image& source, int x, int y);

  // The same picture, opaque: what is less than half covered becomes the key
  // colour, and no covered pixel keeps a colour that would read as the key.
  Image Keyed(Color key) const;

  // Both throw std::runtime_error when the file cannot be written.
  void SavePng(const std::string& path, bool withAlpha = false) const;
  void SaveJpeg(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};
