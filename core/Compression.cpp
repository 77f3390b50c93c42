/*
 * Wraps zlib's one-shot calls so that each allocates its own output block and reports success
 * through its result.
 */
#include "core/Compression.h"

#include <cstdlib>
#include <zlib.h>

std::uint32_t CompressBuffer(std::uint8_t** output, const void* data, std::uint32_t length)
{
  if (output == nullptr) {
    return 0;
  }
  // compressBound in 64-bit arithmetic: the old length * 101 / 100 + 12 wrapped
  // for large inputs and could be smaller than what zlib needs.
  const std::uint64_t capacity = compressBound(length);
  *output = static_cast<std::uint8_t*>(std::malloc(capacity > 0 ? capacity : 1));
  if (*output == nullptr || capacity > UINT32_MAX) {
    return 0;
  }
  uLongf produced = static_cast<uLongf>(capacity);
  // produced goes in as the room available and comes back as the bytes written.
  const int result = compress2(*output, &produced, static_cast<const Bytef*>(data), length, Z_DEFAULT_COMPRESSION);
  return result == Z_OK ? static_cast<std::uint32_t>(produced) : 0;
}

bool UncompressBuffer(std::uint8_t** output, std::uint32_t rawLength, const void* data, std::uint32_t dataLength)
{
  if (output == nullptr) {
    return false;
  }
  *output = static_cast<std::uint8_t*>(std::malloc(rawLength > 0 ? rawLength : 1));
  // At least one byte is requested above because malloc(0) may return null, which would look like
  // a failure here.
  if (*output == nullptr) {
    return false;
  }
  uLongf produced = rawLength;
  const int result = uncompress(*output, &produced, static_cast<const Bytef*>(data), dataLength);
  // Z_OK alone is not enough: data that expands to fewer than rawLength bytes also gives it.
  return result == Z_OK && produced == rawLength;
}
