#pragma once
// CSaveGameFile: the bytes of a saved game's game file (".sav") around its
// body, an object text stream. All integers are little-endian:
//
// | Offset | Size | Content                                              |
// |--------|------|------------------------------------------------------|
// | 0      | 4    | signed 32-bit 1001, the file kind                    |
// | 4      | 4    | signed 32-bit length of the body before compression  |
// | 8      | rest | the body as one zlib stream (RFC 1950)               |
//
// A file whose first four bytes are not 1001 is an uncompressed body from its
// first byte.

#include <cstdint>
#include <string>
#include <vector>

class CSaveGameFile
{
public:
  static constexpr std::int32_t kFileKind = 1001;
  static constexpr std::uint32_t kHeaderSize = 8;
  // zlib's deflate never packs data tighter than 1032:1, so a stated length
  // beyond that many times the stream is a damaged header, not a body.
  static constexpr std::uint64_t kMaxInflation = 1032;
  // No body of a game comes near this; the ceiling keeps a damaged header
  // from asking for gigabytes.
  static constexpr std::uint32_t kMaxBodyLength = 256u << 20;

  // The file's bytes for the body. False, and no bytes, when zlib fails or
  // the body is longer than kMaxBodyLength: a save never holds a header
  // without its stream.
  static bool Encode(const std::uint8_t* body, std::uint32_t length, std::vector<std::uint8_t>& file);
  // The body of a file's bytes: the inflated stream, or the bytes themselves
  // when the file does not begin with 1001. False, with the reason, for a
  // header cut short, a stated length of 0 or beyond the limits above, and
  // a stream that does not inflate to exactly the stated length.
  static bool Decode(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& body, std::string& error);
  // The same body in a block of the heap (std::malloc; the caller frees it),
  // which a memory stream can take over without a copy; null on failure.
  static std::uint8_t* DecodeToBlock(const std::vector<std::uint8_t>& file, std::uint32_t& length, std::string& error);
};
