#pragma once
// Decodes the kind of PNG the game's art is written as (8 bits a channel, red, green, blue and alpha, not
// interlaced) about three times as fast as SDL_image does: the image data is inflated in one piece with libdeflate
// and the rows are unfiltered straight into the surface. Every chunk's checksum and the stream's own are checked.
// Answers null for any other kind of PNG, a damaged one or a file that is not a PNG; the caller then hands the
// file to SDL_image, which reads every kind and reports what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace tl {

// The surface is SDL_PIXELFORMAT_RGBA32, as SDL_image gives for such a file.
SDL_Surface* readRgbaPng(const std::string& path);
// The same for a file's bytes in memory.
SDL_Surface* decodeRgbaPng(const uint8_t* bytes, size_t size);

// readRgbaPng, else SDL_image; null with SDL's error set when neither can read the file.
SDL_Surface* loadImageFile(const std::string& path);

}  // namespace tl
