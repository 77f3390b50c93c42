#pragma once
// CSequence: the unit in which every animated or still sprite reaches the
// screen: frames sharing a blitter, a frame rate, drawing offsets and the
// union of their bounds. The game reads sequences from per-depth cache files
// whose body holds the frame records (see FrameFile.cpp); the file is read in
// one piece and the frames point into it. "Properties.txt" beside the source
// images holds the same settings in text form, for building frames from images.
//
// Cache file (the object binary form, little-endian):
//   f32 26.0 tag, f32 schema signature (586.0 for CSequence)
//   u32 frame count, f32 "Frames Per Second", u8 "Load/Center Hot Spot",
//   u32 n + n chars "Render/Blit Type", u8 "Load/Blended With Black",
//   u8 "Load/Crop Clor 0", u8 "Load/Use 8 Bit Alpha", u8 "Load/Dither",
//   i32 "Render/X Offset", i32 "Render/Y Offset"
//   the subclass's properties
//   4 x i32 bounds (left, top, right, bottom): the union of the frames'
//     bounds, or the empty bounds; other values are refused as damage
//   per frame: u8 1 and a frame record, or u8 0 for an empty entry
//   the subclass's own data

#include "core/IndexedResourceTable.h"
#include "core/PersistentObject.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBlitter;
class CFrame;
class CNamedList;
class CTextObjectFile;

// Load-flag bits of sequences; subclasses use 0x20 and above.
enum ESequenceLoadFlags : std::uint32_t {
  SequenceCentreHotSpot = 1,
  SequenceBlendedWithBlack = 2,
  SequenceCropColour0 = 4,
  SequenceUse8BitAlpha = 8,
  SequenceDither = 16,
};

// The bounds of a sequence without frames (left is 99999, not 999999).
inline constexpr CRect kEmptySequenceBounds{99999, 999999, -999999, -999999};

class CSequence : public CPersistentObject
{
  DECLARE_PERSISTENT(CSequence)
public:
  CSequence();
  ~CSequence() override;

  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void WriteExtraBinary(CTextObjectFile& file) override;
  bool ReadExtraBinary(CTextObjectFile& file) override;
  // Keeps the frame count while frames exist: the count describes the array.
  void ResetProperties() override;
  virtual int GetMemoryUsage() const;
  // Folds the x/y offsets into freshly built frames and recomputes the bounds.
  virtual void ApplyOffsets();

  void Clear();
  // Makes every frame forget the data it holds in the cache-file image.
  void DetachFrames();
  CFrame* GetFrame(std::uint32_t index) const;
  std::uint32_t GetFrameCount() const { return m_frameCount; }
  CBlitter* GetBlitter() const;
  int GetBlitterIndex() const { return m_blitterIndex; }
  void SetBlitterIndex(int index) { m_blitterIndex = index; }
  // Takes the frame (may be null).
  void AddFrame(CFrame* frame);
  int SetOffsetX(int x);
  int SetOffsetY(int y);
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  const CRect& GetBounds() const { return m_bounds; }
  // Changes whenever the frames are replaced, added or moved, and no two
  // sequences share one: what is worked out from the frames holds while it
  // stays the same.
  std::uint64_t GetFramesVersion() const { return m_framesVersion; }
  float GetFramesPerSecond() const { return m_framesPerSecond; }
  void SetFramesPerSecond(float fps) { m_framesPerSecond = fps; }
  std::uint32_t GetLoadFlags() const { return m_loadFlags; }
  void SetLoadFlags(std::uint32_t flags) { m_loadFlags = flags; }
  bool HoldsInPlaceBuffer() const { return m_inPlaceBuffer != nullptr; }

  // Reads the cache file of the screen depth; true when it held frames.
  bool LoadFile(const char* folder, const char* name);
  // The same; the steps are not used (cached frames are stored processed).
  bool Load(const char* folder, const char* name, const CFrameLoadSteps* steps);
  // Reads "folder/-name/Properties.txt", or writes one with the defaults.
  void LoadProperties(const char* folder, const char* name);
  // Edits the list by the load flags; null edits and returns a static default list.
  CFrameLoadSteps* GetLoadSteps(CFrameLoadSteps* steps) const;
  // Builds the frames from the images of folder/-name/ (every ".tga", in
  // name order) with "Properties.txt" there, the steps (the default
  // sequence steps when null) edited by the load flags, and the offsets
  // folded in. False when there is no image.
  bool BuildFromImages(const char* folder, const char* name, const CFrameLoadSteps* steps);
  // BuildFromImages, then writes the cache file of the screen depth; true
  // when the sequence has frames.
  bool RebuildCacheFile(const char* folder, const char* name, const CFrameLoadSteps* steps);

  bool ReadFrames(CTextObjectFile& file);
  void WriteFrames(CTextObjectFile& file);

  // The named-blitter registry as the list of the "Render/Blit Type" choices.
  static CNamedList* GetBlitterNameList();

protected:
  void RecomputeBounds();
  // Writes the cache file of the screen depth for frames just built; a
  // failed write is logged and the frames stay in use.
  void WriteOwnCacheFile(const char* folder, const char* name);
  // Records the memory image frames are about to be read from (in place).
  void NoteImage(CTextObjectFile& file);

  CFrame** m_frames = nullptr;
  CRect m_bounds = kEmptySequenceBounds;
  std::uint32_t m_loadFlags = SequenceCentreHotSpot;
  std::int32_t m_blitterIndex = 0;
  float m_framesPerSecond = 30.0f;
  std::uint32_t m_frameCount = 0;
  std::int32_t m_offsetX = 0;
  std::int32_t m_offsetY = 0;
  // The cache-file image the frames point into: owned by the sequence when it
  // read its own file, by the model when it is one of a model's sequences.
  std::uint8_t* m_inPlaceBuffer = nullptr;
  const std::uint8_t* m_image = nullptr;
  std::size_t m_imageSize = 0;

private:
  void RenewFramesVersion();
  std::uint64_t m_framesVersion = 0;
};

// The source images of folder/name: every ".tga" of folder/-name/, in name
// order (paths relative to the base folder).
std::vector<std::string> ListSequenceImages(const char* folder, const char* name);

// Cache-file extension without its dot for the screen depth: "seq", "seq16",
// "seq24" or "seq32"; null for other depths.
const char* GetSequenceExtension();
// The cache path of folder/name for the depth of the steps (the screen's
// without steps): Cache/folder/name.seq16; at 24 and 32 bits "-" goes before
// the last part of the name. Nothing changes for other depths.
void BuildSequenceFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps);
// The same scheme with another extension stem ("seq", "mdl") and a depth.
void BuildCacheFilePath(CRefString& out, const char* folder, const char* name, int depth, const char* stem);

// Writes the object's binary form (references off) as a whole cache file;
// false when a byte of it did not reach the file.
bool WriteCacheFile(CPersistentObject* object, const char* path);

// Free-running animation from the system tick count, offset by a phase
// (callers pass an object's address) so that like objects do not animate in step.
std::uint32_t GetAnimationFrameFromTime(std::uint32_t frameCount, std::uintptr_t phase, float framesPerSecond);
std::uint32_t GetRotationFrameFromTime(std::uint32_t framesPerRotation, std::uintptr_t phase, float framesPerSecond,
                                       std::uint32_t rotation);
// The same at a given tick count.
std::uint32_t GetAnimationFrameAtTick(std::uint32_t tick, std::uint32_t frameCount, std::uintptr_t phase,
                                      float framesPerSecond);

// Clears a static list and adds 3, 5, 6, 10 and 7.
CFrameLoadSteps* GetDefaultSequenceLoadSteps();

// A lazily loaded table of sequences.
class CSequenceTable : public CIndexedResourceTable
{
public:
  explicit CSequenceTable(const char* folder = "");
  ~CSequenceTable() override;

  void SetLoadSteps(const CFrameLoadSteps& steps);
  // Creates the sequence and reads its cache file; the sequence is returned
  // (without frames) also when that fails.
  CSequence* LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject);
  using CIndexedResourceTable::LoadEntry;
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    return LoadEntry(folder, name, entryObject);
  }
  CSequence* GetSequence(int index) { return static_cast<CSequence*>(GetEntry(index)); }

private:
  CFrameLoadSteps m_loadSteps;
  bool m_loadStepsSet = false;
};

// The program's table of sequences (folder "Sequences"): the overlays and
// other animations that content names by sequence rather than by model.
CSequenceTable& GetSequenceTable();
CNamedList* GetSequenceTableList();
