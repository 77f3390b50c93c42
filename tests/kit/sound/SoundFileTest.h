#pragma once
// A temporary folder for sound tests, with the fixtures made there by the
// standard producers (sox, oggenc) or assembled chunk by chunk.

#include "kit/core/FileTestSupport.h"

#include "core/LittleEndian.h"
#include "sound/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSoundFileTest : public CFileTest
{
public:
  // Everything the decoder gives, read in pieces of the given size.
  static std::string DecodeAllOf(CSoundDecoder& decoder, std::uint32_t piece = 7000)
  {
    std::string all;
    std::string buffer(piece, '\0');
    for (std::uint32_t got; (got = decoder.Read(buffer.data(), piece)) > 0;) {
      all.append(buffer, 0, got);
    }
    return all;
  }

protected:
  // A short synthesised sound: sox -n with the output options, then the effect.
  static void MakeSox(const std::string& file, const std::string& outputOptions, const std::string& synth)
  {
    ASSERT_TRUE(Run("sox -n " + outputOptions + " '" + file + "' synth " + synth)) << file;
  }

  // A mono 22050 Hz Ogg Vorbis file of the given length in seconds. Each has
  // its own stream serial number, as chained streams need.
  static void MakeOgg(const std::string& file, const std::string& seconds, const std::string& tone = "sine 440")
  {
    static int s_serial = 1000;
    MakeSox("ogg-source.wav", "-r 22050 -c 1 -b 16", seconds + " " + tone);
    ASSERT_TRUE(Run("oggenc -Q -q 2 -s " + std::to_string(++s_serial) + " -o '" + file + "' ogg-source.wav")) << file;
  }

  // oggdec's raw 16-bit little-endian decoding of an Ogg file.
  static std::string Oggdec(const std::string& name) { return Capture("oggdec -Q -R -o - '" + name + "'"); }

  static std::string DecodeAll(CSoundDecoder& decoder, std::uint32_t piece = 7000)
  {
    return DecodeAllOf(decoder, piece);
  }

  // The file through OpenSoundDecoder and DecodeAll; "<none>" when it does not open.
  static std::string DecodeFile(const std::string& name)
  {
    std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(name.c_str(), 0);
    return decoder ? DecodeAll(*decoder) : "<none>";
  }

  static std::string Bytes32(std::uint32_t value)
  {
    std::string bytes(4, '\0');
    WriteLittle32(reinterpret_cast<std::uint8_t*>(bytes.data()), value);
    return bytes;
  }

  static std::string Bytes16(std::uint32_t value)
  {
    std::string bytes(2, '\0');
    WriteLittle16(reinterpret_cast<std::uint8_t*>(bytes.data()), value);
    return bytes;
  }

  // An 18-byte "fmt " body.
  static std::string FormatBody(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
  {
    const std::uint32_t blockAlign = channels * bits / 8;
    return Bytes16(tag) + Bytes16(channels) + Bytes32(rate) + Bytes32(rate * blockAlign) + Bytes16(blockAlign) +
           Bytes16(bits) + Bytes16(0);
  }

  // One chunk: id, size, body, and the pad byte after an odd body when asked.
  static std::string Chunk(const std::string& id, const std::string& body, bool pad = true)
  {
    std::string chunk = id + Bytes32(static_cast<std::uint32_t>(body.size())) + body;
    if (pad && body.size() % 2 != 0) {
      chunk += '\0';
    }
    return chunk;
  }

  // "RIFF", the size of what follows, the form, then the chunks.
  static std::string Riff(const std::string& chunks, const std::string& form = "WAVE")
  {
    return "RIFF" + Bytes32(static_cast<std::uint32_t>(chunks.size() + 4)) + form + chunks;
  }
};
