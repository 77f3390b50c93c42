#pragma once
// The midpoint-displacement ("plasma") passes that spread a terrain tile's
// four corner elevations over its elevation image. Every jitter draws from
// the program's shared generator (GetSharedRandom), which the terrain points
// at a seeded state before each pass, so the same corners and seeds always
// give the same image.

#include <cstdint>

// An 8-bit elevation image: width x height bytes, rows pitch bytes apart.
struct SPlasmaImage {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;

  std::uint8_t& At(int x, int y) const { return pixels[y * pitch + x]; }
};

// mean + (r AND (2a - 1)) - a for the next draw r, kept to 1..255 (an exact
// 0 stays 0); a is a power of two.
int PlasmaJitter(int mean, int amplitude);
// Fills row[1 .. n - 1] from row[0] and row[n] by halving steps, jittered with
// amplitude n / 8 halved at every step.
void PlasmaSubdivideRow(std::uint8_t* row, int length);
// The same down one column of the image, from (column, 0) to (column, length).
void PlasmaSubdivideColumn(const SPlasmaImage& image, int column, int length);
// Fills the inside of the image from its border: jittered levels of cells
// from the whole tile down (while the amplitude lasts), then plain levels.
void PlasmaSubdivideSquare(const SPlasmaImage& image);
