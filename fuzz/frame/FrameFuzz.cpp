// Frame records (the frames inside every cache file): read from a memory
// stream copied or in place (the first byte chooses), and drawn.

#include "FuzzDrawing.h"
#include "FuzzHarness.h"
#include "kit/graphics/GraphicsTestHelpers.h"

#include "core/FileHandle.h"
#include "core/RebuildableCacheScope.h"
#include "core/Stream.h"
#include "graphics/Frame.h"
#include "graphics/RunLengthEncoder.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Frames of several kinds, plain, packed and run-length encoded, are written as records to a
// memory stream and read back as strings to make the seeds. The target copies a record into its
// own heap buffer, reads a frame from it and draws the frame if the read succeeds. The buffer must
// outlive whatever the frame still points to in it, which decides the order of the clean-up.
std::string Record(CFrame& frame)
{
  CFileHandle file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite);
  frame.WriteFrameFile(file);
  std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
  file.Seek(0);
  file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

std::vector<std::string> FrameSeeds()
{
  std::vector<std::string> seeds;
  CFrame plain;
  plain.Create(13, 7, 16);
  GraphicsTest::FillRandom(plain, 5);
  plain.SetOffsets(-3, -2);
  seeds.push_back(Record(plain));
  CFrame packed;
  GraphicsTest::MakePackedSprite16(packed, 19, 9, 6);
  seeds.push_back(Record(packed));
  CFrame byteRuns;
  GraphicsTest::MakeByteRunSprite16(byteRuns, 17, 8, 7);
  seeds.push_back(Record(byteRuns));
  for (ERunLengthVariant variant : {ERunLengthVariant::Mask, ERunLengthVariant::Alpha}) {
    CFrame banded;
    GraphicsTest::FillSprite32(banded, 15, 8, 8);
    SRunLengthOptions options;
    options.variant = variant;
    EncodeFrameRunLength(banded, options);
    seeds.push_back(Record(banded));
  }
  // The target takes a choice byte off the front of its input, so each record gets one ahead of it
  // and itself stays whole.
  for (std::string& seed : seeds) {
    seed.insert(0, 1, '\0');
  }
  return seeds;
}

} // namespace

TAVREL_FUZZ_TARGET(frame, &FrameSeeds, EFuzzFatal::Finding)
{
  std::string record = bytes;
  const bool inPlace = TakeChoice(record, 2) == 1;
  // A buffer of exactly the record's bytes, so that a read past the end is seen.
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(record.empty() ? 1 : record.size()));
  std::memcpy(buffer, record.data(), record.size());
  CRebuildableCacheScope rebuildable(true);
  CFileHandle file;
  file.AttachStream(new CMemoryStream(buffer, static_cast<std::uint32_t>(record.size())), kOpenRead);
  file.SetInPlaceReading(inPlace);
  CFrame frame;
  if (frame.ReadFrameFile(file)) {
    ExerciseFrame(frame);
  }
  // Once bytes have been handed out, the buffer is taken from the file and released here. The
  // frame is detached first, as it may still point into it; free matches the malloc above.
  if (file.GetBytesHandedOut() != 0) {
    std::uint8_t* image = file.TakeBuffer();
    frame.DetachFromBuffer(image, record.size());
    std::free(image);
  }
}
