#pragma once
// One-call zlib compression of a buffer (saved-game bodies).

#include <cstdint>

// Compresses at the library's default level into a new block (std::malloc)
// stored in *output, which the caller frees in every case. Returns the
// compressed length, 0 on failure.
std::uint32_t CompressBuffer(std::uint8_t** output, const void* data, std::uint32_t length);
// Uncompresses into a new block of rawLength bytes (std::malloc) stored in
// *output, which the caller frees in every case. True only when the data
// uncompresses to exactly rawLength bytes.
bool UncompressBuffer(std::uint8_t** output, std::uint32_t rawLength, const void* data, std::uint32_t dataLength);
