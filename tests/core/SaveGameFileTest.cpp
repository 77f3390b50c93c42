// The game file of a saved game: its header, its zlib stream as other zlib
// producers read and write it, the plain form, and damaged files.

#include "core/SaveGameFile.h"

#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using TBytes = std::vector<std::uint8_t>;

// Goes through the iterators, so zero bytes inside the text are kept.
TBytes BytesOfText(const std::string& text)
{
  return TBytes(text.begin(), text.end());
}

std::string TextOfBytes(const TBytes& bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

// 1000 bytes that read like a body: numbered object lines.
std::string ThousandByteBody()
{
  std::string body = "Referenced Object List Location=0x00000000\r\nCLayerHolder\r\n{\r\n";
  for (int i = 0; body.size() < 1000; ++i) {
    body += "\tPart " + std::to_string(i) + "=" + std::to_string(i * 37 % 101) + "\r\n";
  }
  // The loop stops at the first line that reaches 1000 bytes and may overshoot, so the cut can
  // fall in the middle of a line. The tests state the length 1000 as a literal and rely on it
  // being exact.
  body.resize(1000);
  return body;
}

// Writes both values low byte first whatever the host's byte order: Header(1001, 1000) gives E9 03
// 00 00 E8 03 00 00. The cast to unsigned lets a negative length such as -5 be shifted as its bit
// pattern.
TBytes Header(std::int32_t kind, std::int32_t length)
{
  TBytes header;
  for (const std::int32_t value : {kind, length}) {
    for (int i = 0; i < 4; ++i) {
      header.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
  }
  return header;
}

class SaveGameFileTest : public CFileTest
{
protected:
  // The zlib stream a shell command makes of the body in "body.bin".
  TBytes StreamMadeBy(const std::string& command)
  {
    // The file must be there before the command runs, as the producers read it by this name from
    // the current folder.
    WriteFile("body.bin", m_body);
    return BytesOfText(Capture(command));
  }

  const std::string m_body = ThousandByteBody();
};

TEST_F(SaveGameFileTest, AThousandByteBodyHasItsHeaderAndAStreamOthersInflate)
{
  TBytes file;
  ASSERT_TRUE(CSaveGameFile::Encode(BytesOfText(m_body).data(), 1000, file));
  // 0x03E9 is 1001, the mark of a packed file, and 0x03E8 is 1000, the length of the body before
  // packing.
  EXPECT_EQ(TBytes(file.begin(), file.begin() + 8), (TBytes{0xE9, 0x03, 0, 0, 0xE8, 0x03, 0, 0}));
  // Without the eight header bytes the rest has to be a complete zlib stream that other programs
  // can inflate.
  WriteFile("stream.zz", std::string(file.begin() + 8, file.end()));
  EXPECT_EQ(
      Capture(
          "python3 -c \"import sys,zlib; sys.stdout.buffer.write(zlib.decompress(open('stream.zz','rb').read()))\""),
      m_body);
  EXPECT_EQ(Capture("zlib-flate -uncompress < stream.zz"), m_body);
}

TEST_F(SaveGameFileTest, StreamsOfOtherProducersLoad)
{
  const std::vector<std::string> producers = {
      "pigz -z -c body.bin",
      "python3 -c \"import sys,zlib; sys.stdout.buffer.write(zlib.compress(open('body.bin','rb').read(), 1))\"",
      "python3 -c \"import sys,zlib; sys.stdout.buffer.write(zlib.compress(open('body.bin','rb').read(), 9))\"",
      "zlib-flate -compress < body.bin"};
  for (const std::string& producer : producers) {
    SCOPED_TRACE(producer);
    TBytes file = Header(1001, 1000);
    const TBytes stream = StreamMadeBy(producer);
    // A producer that gives no output stops the test here, so the failure is not mistaken for one
    // of Decode.
    ASSERT_FALSE(stream.empty());
    file.insert(file.end(), stream.begin(), stream.end());
    TBytes body;
    std::string error;
    ASSERT_TRUE(CSaveGameFile::Decode(file, body, error)) << error;
    EXPECT_EQ(TextOfBytes(body), m_body);
  }
}

TEST_F(SaveGameFileTest, AFileNotBeginningWith1001IsItsOwnBody)
{
  // The second text lacks the fourth byte of the number 1001 and the third begins with 1000, so
  // neither counts as packed. Their lengths are given because the literals hold zero bytes, which
  // would otherwise end the string early.
  for (const std::string& text :
       {m_body, std::string("\xE9\x03\x00", 3), std::string("\xE8\x03\x00\x00....", 8), std::string()}) {
    TBytes body;
    std::string error;
    ASSERT_TRUE(CSaveGameFile::Decode(BytesOfText(text), body, error));
    EXPECT_EQ(TextOfBytes(body), text);
  }
}

TEST_F(SaveGameFileTest, DamagedFilesAreRefused)
{
  TBytes good;
  ASSERT_TRUE(CSaveGameFile::Encode(BytesOfText(m_body).data(), 1000, good));
  const TBytes stream(good.begin() + 8, good.end());
  const auto withHeader = [&](std::int32_t length, const TBytes& data) {
    TBytes file = Header(1001, length);
    file.insert(file.end(), data.begin(), data.end());
    return file;
  };
  TBytes corrupt = stream;
  // Flips bits in every seventh byte but spares at least the first and last ten, so the zlib
  // header and the closing checksum stay intact and the damage lies in the packed data.
  for (std::size_t i = 10; i < corrupt.size() - 10; i += 7) {
    corrupt[i] ^= 0x5A;
  }
  const auto cutStream = TBytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  struct SCase {
    const char* what;
    TBytes file;
  };
  // Deflate packs at most about 1032 bytes into one, so a stated length of 1033 times the stream
  // can't be true. The lengths 999 and 1001 miss the real 1000 by one in each direction, which
  // shows that the stated length must match exactly.
  const std::vector<SCase> cases = {
      {"a header cut short", TBytes(good.begin(), good.begin() + 6)},
      {"only the header", Header(1001, 1000)},
      {"raw length 0", withHeader(0, stream)},
      {"a negative raw length", withHeader(-5, stream)},
      {"a raw length far beyond the data", withHeader(static_cast<std::int32_t>(stream.size() * 1033), stream)},
      {"a raw length beyond the ceiling", withHeader(0x7FFFFFFF, TBytes(300000, 0))},
      {"a stream that inflates longer than stated", withHeader(999, stream)},
      {"a stream that inflates shorter than stated", withHeader(1001, stream)},
      {"a corrupt stream", withHeader(1000, corrupt)},
      {"a stream cut short", withHeader(1000, cutStream)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand, so the check below proves that a refusal empties the body and leaves no
    // old bytes in it.
    TBytes body = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(CSaveGameFile::Decode(c.file, body, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(body.empty());
  }
}

TEST_F(SaveGameFileTest, ABodyBeyondTheCeilingIsNotWritten)
{
  TBytes file = {9};
  const std::uint8_t byte = 0;
  // Only one byte stands behind the pointer, so the length has to be refused before any data is
  // read. The 9 put into the file beforehand must be gone as well.
  EXPECT_FALSE(CSaveGameFile::Encode(&byte, CSaveGameFile::kMaxBodyLength + 1, file));
  EXPECT_TRUE(file.empty());
}

} // namespace
