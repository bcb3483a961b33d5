/*
 * Turns text into coverage masks with SDL_ttf and blends masks onto images. A Typeface keeps one
 * font open from construction to destruction. The masks it returns own their pixels, so they
 * outlive both the SDL surface and the font.
 */
#include "art/Typeface.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

Mask Grow(const Mask& mask) {
  // Source pixel (0, 0) moves to (1, 1) here. The 3x3 search reaches past the source's edges,
  // where At reads 0.
  Mask out(mask.width + 2, mask.height + 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float v = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) v = std::max(v, mask.At(x - 1 + dx, y - 1 + dy));
      out.Set(x, y, v);
    }
  }
  return out;
}

void PaintMask(Image& image, const Mask& mask, int x, int y, const Shade& shade) {
  for (int my = 0; my < mask.height; ++my)
    for (int mx = 0; mx < mask.width; ++mx)
      image.Blend(x + mx, y + my, shade(mx + 0.5f, my + 0.5f), mask.At(mx, my));
}

Typeface::Typeface(const std::string& file, int pixelSize, Hinting hinting) {
  // SDL_ttf counts its initialisations, so each Typeface pairs one TTF_Init with one TTF_Quit and
  // several can be alive together.
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  font_ = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font_) {
    // The reason is copied before TTF_Quit can disturb it. The quit belongs here because a
    // constructor that throws never runs the destructor.
    std::string reason = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("cannot load the font " + file + ": " + reason);
  }
  TTF_SetFontHinting(font_, hinting == Hinting::Crisp ? TTF_HINTING_MONO : TTF_HINTING_LIGHT);
}

Typeface::~Typeface() {
  TTF_CloseFont(font_);
  TTF_Quit();
}

Mask Typeface::Glyph(wchar_t character) const {
  const SDL_Color ink = {255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderGlyph32_Solid(font_, static_cast<Uint32>(character), ink);
  // Without a surface the character becomes an all-zero mask as wide as its advance, so spacing
  // survives.
  if (!surface) {
    int advance = 0;
    TTF_GlyphMetrics32(font_, static_cast<Uint32>(character), nullptr, nullptr, nullptr, nullptr,
                       &advance);
    return Mask(advance, TTF_FontHeight(font_));
  }
  // A solid rendering is 8-bit: index 0 is the background, anything else ink.
  Mask mask(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) mask.Set(x, y, row[x] != 0 ? 1.0f : 0.0f);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return mask;
}

Mask Typeface::Text(const std::string& utf8) const {
  const SDL_Color ink = {255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), ink);
  if (!rendered) throw std::runtime_error("cannot render \"" + utf8 + "\": " + TTF_GetError());
  // RGBA32 fixes the byte order as R, G, B, A on any machine, so the loop below finds coverage in
  // byte 3 of each pixel.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
  Mask mask(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) mask.Set(x, y, row[x * 4 + 3] / 255.0f);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return mask;
}
