// The two strip layouts the game cuts its sprites and glyphs from.
#pragma once

#include <vector>

#include "art/Canvas.h"

// Frames of one width stacked downwards, one separator row between two: a
// marker column on the left runs beside every frame row.
Image FrameStrip(const std::vector<Image>& frames, Color key);
// Glyphs of one height side by side, one separator column between two: a
// marker row on top runs over every glyph column.
Image GlyphStrip(const std::vector<Image>& glyphs, Color key);
