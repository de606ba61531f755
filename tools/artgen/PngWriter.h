#pragma once
// Writes a cairo ARGB32 image as an 8-bit RGBA PNG with the colours un-premultiplied exactly as cairo's own
// writer does, so the pixels are the same. Each row takes whichever of the filters None, Sub and Up leaves the
// smallest sum of bytes read as signed values, and the data is deflated by libdeflate at its strongest level:
// the game's reader undoes Sub and Up a word at a time and never meets the slow Average and Paeth filters.
#include <cairo.h>

#include <string>

namespace artgen {

// The PNG file's bytes; the surface must be CAIRO_FORMAT_ARGB32.
std::string encodeRgbaPng(cairo_surface_t* surface);

}  // namespace artgen
