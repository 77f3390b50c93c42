/*
 * Keeps an animation as an array of owned frames with common bounds, offsets and a blitter, and
 * loads it by folder and name. A table entry is first read from a binary cache file whose name
 * depends on the screen depth; frames may then point straight into the file's buffer, which the
 * sequence takes over. When that fails and the sequence has TGA images, the frames are built from
 * them: properties first, then the load steps they select, then the offsets, and the result is
 * written as the new cache. Each change of the frames draws a new version number. Free functions
 * turn a tick count into a frame index.
 */
#include "graphics/Sequence.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/GameApplication.h"
#include "core/NamedList.h"
#include "core/ObjectBinary.h"
#include "core/Paths.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "core/Timing.h"
#include "core/WholeObjectText.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/ScreenDepth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The named-blitter registry seen as a named list.
class CBlitterNameList : public CNamedList
{
public:
  // Name and count are asked of the registry at each call, so the list holds no copy that could
  // fall behind it.
  const char* GetName(int index) const override { return GetBlitterRegistry().GetName(index); }
  int GetCount() const override { return GetBlitterRegistry().GetCount(); }
  const char* GetTitle() const override { return "Blitters"; }
};

// "Render/Blit Type": while a cache that can be built again is read, a
// blitter name the registry lacks rejects the record instead of ending the
// process (a damaged name byte is damage like any other).
class CBlitTypeProperty : public CEnumProperty
{
public:
  using CEnumProperty::CEnumProperty;
  // Copies as this derived type; a copy made as a plain CEnumProperty would lose the ReadBinary
  // below.
  CProperty* Clone() const override { return new CBlitTypeProperty(*this); }
  bool ReadBinary(void* object, CTextObjectFile& file) override
  {
    if (!CRebuildableCacheScope::IsActive()) {
      return CEnumProperty::ReadBinary(object, file);
    }
    char name[256];
    if (!file.ReadCountedString(name, sizeof name)) {
      return false;
    }
    // The record holds the blitter's name, not its index, so the field gets whatever index the
    // registry gives that name in this run.
    const int index = GetNamedList(object)->Find(name);
    if (index < 0) {
      return false;
    }
    FieldAs<int32_t>(object) = index;
    return true;
  }
};

// Where a frame's sides can lie: its offsets are 16-bit and signed, its sizes
// 16-bit and unsigned.
constexpr std::int32_t kSmallestFrameSide = INT16_MIN;
// The farthest right or bottom side is the largest offset plus the largest size: 32767 + 65535 =
// 98302.
constexpr std::int32_t kLargestFrameSide = INT16_MAX + UINT16_MAX;

// The stored bounds are the union of the frames' bounds, or the empty bounds:
// any other value is damage, and would overflow what is computed from it (a
// font's height, the lines placed by it).
bool BoundsAreSound(const std::int32_t bounds[4])
{
  // The empty bounds are compared side by side with the stored ones because a sequence without
  // frames keeps them, and they need not lie within the range of real frames.
  const std::int32_t empty[4] = {kEmptySequenceBounds.left, kEmptySequenceBounds.top, kEmptySequenceBounds.right,
                                 kEmptySequenceBounds.bottom};
  for (int side = 0; side < 4; ++side) {
    if (bounds[side] != empty[side] && (bounds[side] < kSmallestFrameSide || bounds[side] > kLargestFrameSide)) {
      return false;
    }
  }
  return true;
}

// Gives 0 at or past the end and for a negative position, so the subtraction cannot wrap to a huge
// count. With size 100 and position 40 it gives 60.
std::uint32_t BytesLeft(CFileHandle& file)
{
  const std::int32_t size = file.GetSize();
  const std::int32_t position = file.Tell();
  return size > position && position >= 0 ? static_cast<std::uint32_t>(size - position) : 0;
}

// The object's text form as a new file; false unless it is stored whole.
bool WriteTextFile(CPersistentObject* object, const char* path)
{
  CTextObjectFile file;
  if (!file.Open(path, kOpenCreate | kOpenWrite, true)) {
    return false;
  }
  WriteObjectText(object, file);
  // The result of closing decides, so a file that opened but could not be completed counts as not
  // written.
  return file.Close();
}

} // namespace

IMPLEMENT_PERSISTENT(CSequence, 116.0f, CPersistentObject)

void CSequence::DeclareProperties(CPropertyBuilder<CSequence>& p)
{
  // The frame count has no text line but is part of the binary form.
  p.Unsigned("", &CSequence::m_frameCount, 0);
  p.Float("Frames Per Second", &CSequence::m_framesPerSecond, 30.0f);
  // The load flags share one field, a bit each. They act through GetLoadSteps while frames are
  // built from images; LoadFile does not consult them, as the cached frames were made with them
  // already.
  p.Bit("Load/Center Hot Spot", &CSequence::m_loadFlags, SequenceCentreHotSpot, 1);
  p.AddDescriptor(new CBlitTypeProperty("Render/Blit Type", CFieldAccess::Of(&CSequence::m_blitterIndex), 4,
                                        &CSequence::GetBlitterNameList, 1, "Transparent Mask"));
  p.Bit("Load/Blended With Black", &CSequence::m_loadFlags, SequenceBlendedWithBlack, 1);
  p.Bit("Load/Crop Clor 0", &CSequence::m_loadFlags, SequenceCropColour0, 1);
  p.Bit("Load/Use 8 Bit Alpha", &CSequence::m_loadFlags, SequenceUse8BitAlpha, 0);
  p.Bit("Load/Dither", &CSequence::m_loadFlags, SequenceDither, 0);
  // The offsets have setters because a new value must also move the frames that are already
  // loaded, not just change the field.
  p.Int("Render/X Offset", &CSequence::m_offsetX, 0).Setter(&CSequence::SetOffsetX);
  p.Int("Render/Y Offset", &CSequence::m_offsetY, 0).Setter(&CSequence::SetOffsetY);
}

CNamedList* CSequence::GetBlitterNameList()
{
  static CBlitterNameList list;
  return &list;
}

namespace
{
// One counter for all sequences: two sequences do not share a number, and the first number given
// is 1, so 0 can stand for no version.
std::atomic<std::uint64_t> g_lastFramesVersion{0};
} // namespace

CSequence::CSequence()
{
  RenewFramesVersion();
}

// Must run whenever the frames change. As the number is unique across sequences, whoever remembers
// it also notices when another sequence has taken the same address.
void CSequence::RenewFramesVersion()
{
  m_framesVersion = ++g_lastFramesVersion;
}

CSequence::~CSequence()
{
  Clear();
}

// The order matters: frames let go of the image while it still exists, then they are deleted, and
// last the buffer is freed. Also works on a half-read sequence, since null entries can be deleted,
// and on an empty one.
void CSequence::Clear()
{
  if (m_image != nullptr) {
    DetachFrames();
  }
  if (m_frames != nullptr) {
    for (std::uint32_t i = 0; i < m_frameCount; ++i) {
      delete m_frames[i];
    }
    delete[] m_frames;
    m_frames = nullptr;
  }
  // Released with free, so the buffer taken from the file in LoadFile must be malloc memory. Null
  // is allowed.
  std::free(m_inPlaceBuffer);
  m_inPlaceBuffer = nullptr;
  m_image = nullptr;
  m_imageSize = 0;
  m_frameCount = 0;
  RenewFramesVersion();
}

// Hands each frame the address range of the file image, so that a frame pointing into it can be
// told from one with its own memory. Needs m_image and m_imageSize still set.
void CSequence::DetachFrames()
{
  if (m_frames == nullptr || m_image == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (m_frames[i] != nullptr) {
      m_frames[i]->DetachFromBuffer(m_image, m_imageSize);
    }
  }
}

// The frame count is a property with default 0, so a plain reset would zero it while the array
// still holds frames, and Clear would then delete none of them. It is put back when there is an
// array.
void CSequence::ResetProperties()
{
  const std::uint32_t frameCount = m_frameCount;
  CPersistentObject::ResetProperties();
  if (m_frames != nullptr) {
    m_frameCount = frameCount;
  }
}

// Null means an index out of range, no array, or an entry stored as absent, so callers must test
// the result even for an index below the frame count.
CFrame* CSequence::GetFrame(std::uint32_t index) const
{
  return m_frames != nullptr && index < m_frameCount ? m_frames[index] : nullptr;
}

CBlitter* CSequence::GetBlitter() const
{
  CBlitterRegistry& registry = GetBlitterRegistry();
  if (m_blitterIndex < 0 || m_blitterIndex >= registry.GetCount()) {
    return nullptr;
  }
  return registry.GetData(m_blitterIndex);
}

// Takes ownership of the frame; Clear deletes it. The array grows by one per call.
void CSequence::AddFrame(CFrame* frame)
{
  auto** frames = new CFrame*[m_frameCount + 1];
  if (m_frames != nullptr) {
    std::copy(m_frames, m_frames + m_frameCount, frames);
  } else {
    // The count can be set without an array, as it is a property. With a count of 3 the new frame
    // then lands at index 3, after three null entries.
    std::fill(frames, frames + m_frameCount, nullptr);
  }
  delete[] m_frames;
  m_frames = frames;
  m_frames[m_frameCount++] = frame;
  RecomputeBounds();
}

// Widens the empty bounds by each frame: frames spanning -4 to 10 and 2 to 20 give -4 to 20.
// Without frames the empty bounds remain, which BoundsAreSound accepts on reading. The version
// changes even when the bounds come out the same.
void CSequence::RecomputeBounds()
{
  RenewFramesVersion();
  m_bounds = kEmptySequenceBounds;
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (CFrame* frame = GetFrame(i)) {
      CRect bounds;
      frame->GetBounds(bounds);
      m_bounds.left = std::min(m_bounds.left, bounds.left);
      m_bounds.top = std::min(m_bounds.top, bounds.top);
      m_bounds.right = std::max(m_bounds.right, bounds.right);
      m_bounds.bottom = std::max(m_bounds.bottom, bounds.bottom);
    }
  }
}

// Frames sit at their own offset minus the sequence's, so they move by old minus new: going from
// 10 to 14 moves them by -4. The move must come before m_offsetX is overwritten, and the caches
// are flushed once the frames are in place.
int CSequence::SetOffsetX(int x)
{
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (CFrame* frame = GetFrame(i)) {
      frame->MoveOffsets(m_offsetX - x, 0);
    }
  }
  m_offsetX = x;
  RecomputeBounds();
  if (CGameApplication* application = GetApplication()) {
    application->FlushTerrainCaches();
  }
  return x;
}

// Works as SetOffsetX does, for the vertical offset.
int CSequence::SetOffsetY(int y)
{
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (CFrame* frame = GetFrame(i)) {
      frame->MoveOffsets(0, m_offsetY - y);
    }
  }
  m_offsetY = y;
  RecomputeBounds();
  if (CGameApplication* application = GetApplication()) {
    application->FlushTerrainCaches();
  }
  return y;
}

int CSequence::GetMemoryUsage() const
{
  std::size_t usage = GetClassInfo()->GetInstanceSize();
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (const CFrame* frame = GetFrame(i)) {
      usage += frame->GetMemoryUsage();
    }
  }
  usage += 4u * m_frameCount;
  return static_cast<int>(usage);
}

// Brings frames fresh from images to the place the offsets ask for. Must run once per build, as a
// second call would move them again. Cached frames are stored already moved, so LoadFile does not
// call it.
void CSequence::ApplyOffsets()
{
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    if (CFrame* frame = GetFrame(i)) {
      frame->MoveOffsets(-m_offsetX, -m_offsetY);
    }
  }
  RecomputeBounds();
}

void CSequence::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // This key is no property of its own: a value other than 0 selects the black bias blitter, which
  // GetLoadSteps later recognises to choose its steps. A value of 0 leaves the blitter as it is.
  if (CompareNamesNoCase(key, "Load Black Bias") == 0) {
    if (ParseIntText(value) != 0) {
      m_blitterIndex = GetBlitterRegistry().FindData(&BlendBlackBiasBlitter());
    }
    return;
  }
  SkipUnknownBlock(key, value, file);
}

void CSequence::WriteExtraBinary(CTextObjectFile& file)
{
  WriteFrames(file);
}

bool CSequence::ReadExtraBinary(CTextObjectFile& file)
{
  return ReadFrames(file);
}

// Finds the start of the file image from the current place: at position 120 the pointer less 120
// is the first byte. Does nothing unless the file is read in place, and keeps an image already
// noted.
void CSequence::NoteImage(CTextObjectFile& file)
{
  if (!file.IsInPlaceReading() || m_image != nullptr) {
    return;
  }
  const std::int32_t position = file.Tell();
  const std::uint8_t* here = file.ReadPointer(0);
  if (here != nullptr && position >= 0) {
    m_image = here - position;
    m_imageSize = static_cast<std::size_t>(file.GetSize());
  }
}

// Reads four bounds, then for each frame a presence byte and, if that is not 0, the frame.
// m_frameCount must already be read from the properties, and m_frames must be null, as the pointer
// is overwritten; LoadFile's Clear sees to that. A failure leaves the sequence with no frames.
bool CSequence::ReadFrames(CTextObjectFile& file)
{
  std::int32_t bounds[4];
  for (std::int32_t& side : bounds) {
    if (!file.ReadInt32(side)) {
      // No array exists yet, so the count read with the properties must not stay behind.
      m_frameCount = 0;
      return false;
    }
  }
  if (!BoundsAreSound(bounds)) {
    m_frameCount = 0;
    return false;
  }
  // Every entry takes at least its presence byte: a count beyond the bytes
  // left is damage, refused before anything is allocated.
  const std::uint32_t count = m_frameCount;
  if (count > BytesLeft(file)) {
    m_frameCount = 0;
    return false;
  }
  NoteImage(file);
  RenewFramesVersion();
  // The parentheses set every entry to null, so that Clear can delete an array that was only
  // partly filled when reading failed.
  m_frames = new CFrame*[count]();
  m_bounds = CRect(bounds[0], bounds[1], bounds[2], bounds[3]);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int8_t present = 0;
    if (!file.ReadInt8(present)) {
      Clear();
      return false;
    }
    // An absent frame keeps its place as a null entry, so the indices of later frames do not
    // shift.
    if (present == 0) {
      continue;
    }
    m_frames[i] = new CFrame();
    // The frame is already in the array while it is read, so Clear deletes it too if this fails.
    if (!m_frames[i]->ReadFrameFile(file)) {
      Clear();
      return false;
    }
  }
  return true;
}

void CSequence::WriteFrames(CTextObjectFile& file)
{
  file.WriteInt32(m_bounds.left).WriteInt32(m_bounds.top).WriteInt32(m_bounds.right).WriteInt32(m_bounds.bottom);
  for (std::uint32_t i = 0; i < m_frameCount; ++i) {
    const CFrame* frame = GetFrame(i);
    // A frame without width or height is stored as absent and comes back as a null entry. The
    // order of writing must match ReadFrames.
    const bool present = frame != nullptr && frame->GetWidth() != 0 && frame->GetHeight() != 0;
    file.WriteInt8(present ? 1 : 0);
    if (present) {
      frame->WriteFrameFile(file);
    }
  }
}

// Empties the sequence before opening the file, so after any failure it holds no old frames. A
// file that reads well but has no frames also gives false, which makes LoadEntry build from images
// if there are any.
bool CSequence::LoadFile(const char* folder, const char* name)
{
  CRefString path;
  BuildSequenceFilePath(path, folder, name, nullptr);
  Clear();
  CTextObjectFile file;
  if (!file.Open(path.GetText(), kOpenRead | kOpenInMemory, true)) {
    return false;
  }
  CSourceNameScope source(path.GetText());
  // Must be set before the object is read, since NoteImage tests it.
  file.SetInPlaceReading(true);
  // Sequences load on demand during play: a damaged class or list name fails
  // this load (an empty sequence) instead of ending the game.
  CContentLoadScope damage(("the sequence \"" + std::string(path.GetText()) + "\"").c_str());
  const bool read = ReadObjectBinary(this, file) && !damage.Failed();
  // Damage in a cache that will be built again is not logged.
  if (damage.Failed() && !CRebuildableCacheScope::IsActive()) {
    LogContentProblem(path.GetText(), damage.Describe().c_str());
  }
  // When frames point into the file's buffer, the sequence takes the buffer over and frees it in
  // Clear. Otherwise the buffer stays with the file, and the image must be forgotten so that
  // DetachFrames does not use an address that has gone.
  if (file.GetBytesHandedOut() != 0 && m_image != nullptr) {
    m_inPlaceBuffer = file.TakeBuffer();
  } else {
    m_image = nullptr;
    m_imageSize = 0;
  }
  if (!read) {
    Clear();
    return false;
  }
  return m_frameCount != 0;
}

bool CSequence::Load(const char* folder, const char* name, const CFrameLoadSteps*)
{
  return LoadFile(folder, name);
}

// For the folder "Sequences" and the name "Fire" it looks for tga files in "Sequences/-Fire/", the
// folder that also holds Properties.txt. An empty list means that the sequence cannot be built
// again.
std::vector<std::string> ListSequenceImages(const char* folder, const char* name)
{
  CRefString imageFolder;
  imageFolder.SetPath(folder, "-");
  imageFolder += name;
  imageFolder += "/";
  CFileSearchSpec spec;
  spec.Set(imageFolder.GetText(), "tga");
  spec.SetMode(kSearchFolderOnly);
  CFileNameList found;
  found.Collect(spec);
  std::vector<std::string> images;
  for (int i = 0; i < found.GetCount(); ++i) {
    images.emplace_back(found.GetName(i).GetText());
  }
  // The sorted order becomes the frame order, as BuildFromImages adds one frame per name.
  std::sort(images.begin(), images.end(),
            [](const std::string& a, const std::string& b) { return CompareFileNames(a.c_str(), b.c_str()) < 0; });
  return images;
}

bool CSequence::BuildFromImages(const char* folder, const char* name, const CFrameLoadSteps* steps)
{
  Clear();
  const std::vector<std::string> images = ListSequenceImages(folder, name);
  // Tested before LoadProperties, which would otherwise try to write a Properties.txt for a
  // sequence without images.
  if (images.empty()) {
    return false;
  }
  // Must come before GetLoadSteps, whose choices depend on the flags and blitter read here, and
  // before ApplyOffsets.
  LoadProperties(folder, name);
  // Works on a copy, so one sequence's flags change neither the caller's steps nor the shared
  // default list.
  CFrameLoadSteps list;
  (steps != nullptr ? *steps : *GetDefaultSequenceLoadSteps()).CopyTo(list);
  GetLoadSteps(&list);
  for (const std::string& image : images) {
    auto* frame = new CFrame();
    frame->LoadTGA(image.c_str(), &list, nullptr, 0);
    AddFrame(frame);
  }
  ApplyOffsets();
  return true;
}

// A cache that cannot be written is logged but does not fail the call, as the frames are in memory
// all the same.
bool CSequence::RebuildCacheFile(const char* folder, const char* name, const CFrameLoadSteps* steps)
{
  if (!BuildFromImages(folder, name, steps)) {
    return false;
  }
  WriteOwnCacheFile(folder, name);
  return m_frameCount != 0;
}

void CSequence::WriteOwnCacheFile(const char* folder, const char* name)
{
  CRefString path;
  BuildSequenceFilePath(path, folder, name, nullptr);
  // The path stays empty when the screen depth is not 8, 16, 24 or 32; then nothing is written or
  // logged.
  if (!path.IsEmpty() && !WriteCacheFile(this, path.GetText())) {
    LogContentProblem(path.GetText(), "cache not written (it is built again at the next start)");
  }
}

void CSequence::LoadProperties(const char* folder, const char* name)
{
  char path[512];
  std::snprintf(path, sizeof path, "%s/-%s/Properties.txt", folder, name);
  CTextObjectFile file;
  if (file.Open(path, kOpenRead | kOpenInMemory, true)) {
    CSourceNameScope source(path);
    if (!ReadWholeObjectText(this, file)) {
      // The author's file is left as it is, to be mended.
      LogContentProblemF(path, "not the properties of a sequence (no whole \"%s\" block); its defaults are used",
                         GetClassInfo()->GetClassName());
      // Drops the values that were read before the text proved incomplete.
      ResetProperties();
    }
    return;
  }
  // Reset first, so that the new file is written with the default values.
  ResetProperties();
  if (!WriteTextFile(this, path)) {
    // A read-only folder or archive keeps the sequence from having its file
    // made: it runs with the default properties, and the log says so.
    LogContentProblemF(path,
                       "the sequence \"%s/%s\" has no Properties.txt or it is unreadable and one cannot be created; "
                       "its default properties are used. Unzip it and test it in the game, then zip it back up.",
                       folder, name);
  }
}

// Edits the given list in place and returns it. With null it edits the shared default list, which
// the next call of GetDefaultSequenceLoadSteps fills anew, so that result should not be kept.
CFrameLoadSteps* CSequence::GetLoadSteps(CFrameLoadSteps* steps) const
{
  CFrameLoadSteps* list = steps != nullptr ? steps : GetDefaultSequenceLoadSteps();
  if (m_loadFlags & SequenceDither) {
    list->RemoveStep(FrameStepConvert);
    list->AddStep(11);
  }
  if (m_loadFlags & SequenceUse8BitAlpha) {
    list->RemoveStep(FrameStepEncode);
    list->AddStep(8);
    // The list need not contain this step, hence the test of the cast.
    if (auto* cutOff = dynamic_cast<CAlphaCutOffStep*>(list->FindStep(FrameStepAlphaCutOff))) {
      cutOff->SetThreshold(1);
    }
  }
  if (m_loadFlags & SequenceCentreHotSpot) {
    list->AddStep(2);
  }
  if (!(m_loadFlags & SequenceBlendedWithBlack)) {
    list->RemoveStep(FrameStepUnblendBlack);
  }
  // This blitter puts step 4 in place of the unblend step, whatever the blended-with-black flag
  // says.
  if (GetBlitter() == &BlendBlackBiasBlitter()) {
    list->RemoveStep(FrameStepUnblendBlack);
    list->AddStep(4);
  }
  if (!(m_loadFlags & SequenceCropColour0)) {
    list->RemoveStep(FrameStepCrop);
  }
  return list;
}

bool WriteCacheFile(CPersistentObject* object, const char* path)
{
  CTextObjectFile file;
  // Unlike WriteTextFile it also asks for missing folders to be made, as the cache folder may not
  // exist yet.
  if (!file.Open(path, kOpenCreate | kOpenWrite | kOpenMakeFolders, true)) {
    return false;
  }
  WriteObjectBinary(object, file);
  return file.Close();
}

// Must agree with the names BuildCacheFilePath makes from the stem "seq": no number at 8 bits, the
// depth appended otherwise.
const char* GetSequenceExtension()
{
  switch (GetScreenBitDepth()) {
  case 8:
    return "seq";
  case 16:
    return "seq16";
  case 24:
    return "seq24";
  case 32:
    return "seq32";
  default:
    return nullptr;
  }
}

// With the stem "seq", "Towers/Fire" ends in "Towers/Fire.seq16" at 16 bits and in
// "Towers/-Fire.seq32" at 32, below the cache folder and the given folder. Any other depth leaves
// out unchanged.
void BuildCacheFilePath(CRefString& out, const char* folder, const char* name, int depth, const char* stem)
{
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return;
  }
  CRefString base;
  base.SetPath(GetCacheFolderName(), folder);
  // Holds a dot, the stem, two digits and the end mark, so a stem may have up to 12 characters.
  char extension[16];
  if (depth == 8) {
    std::snprintf(extension, sizeof extension, ".%s", stem);
  } else {
    std::snprintf(extension, sizeof extension, ".%s%d", stem, depth);
  }
  if (depth == 8 || depth == 16) {
    out.SetPathExt(base.GetText(), name, extension);
    return;
  }
  // 24 and 32 bits: "-" before the last part of the name.
  const char* slash = std::strrchr(name, '/');
  const char* backslash = std::strrchr(name, '\\');
  // Takes whichever separator comes last, as names may use both kinds.
  const char* split = backslash != nullptr && (slash == nullptr || backslash > slash) ? backslash : slash;
  out = base;
  out += "/";
  if (split != nullptr) {
    out.AppendN(name, static_cast<std::size_t>(split - name));
    out += "/";
  }
  out += "-";
  out += split != nullptr ? split + 1 : name;
  out += extension;
}

void BuildSequenceFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps)
{
  const int depth = steps != nullptr ? steps->GetTargetDepth() : GetScreenBitDepth();
  BuildCacheFilePath(out, folder, name, depth, "seq");
}

// At tick 1000, 30 frames per second, phase 5 and 8 frames: 30 + 5 = 35, and 35 % 8 gives frame 3.
// Just the low 15 bits of the phase count, so it shifts the start by at most 32767 frames.
std::uint32_t GetAnimationFrameAtTick(std::uint32_t tick, std::uint32_t frameCount, std::uintptr_t phase,
                                      float framesPerSecond)
{
  if (frameCount == 0) {
    return 0;
  }
  const double exact =
      static_cast<double>(tick) * framesPerSecond * static_cast<double>(0.001f) + static_cast<double>(phase & 0x7FFF);
  const float value = static_cast<float>(exact);
  // Converting a float beyond the 64-bit range is undefined, so the limit lies a little below 2 to
  // the power 63. Infinite and NaN values also give frame 0.
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f) {
    return 0;
  }
  // Going through a signed 64-bit value keeps negative results defined: -1 becomes 4294967295,
  // which with 8 frames is frame 7.
  const auto frame = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::nearbyint(value)));
  return frame % frameCount;
}

std::uint32_t GetAnimationFrameFromTime(std::uint32_t frameCount, std::uintptr_t phase, float framesPerSecond)
{
  return GetAnimationFrameAtTick(GetTickCount(), frameCount, phase, framesPerSecond);
}

// Frames lie in blocks, one per rotation: with 8 frames each, rotation 3 and frame 5 give index 3
// * 8 + 5 = 29.
std::uint32_t GetRotationFrameFromTime(std::uint32_t framesPerRotation, std::uintptr_t phase, float framesPerSecond,
                                       std::uint32_t rotation)
{
  return GetAnimationFrameFromTime(framesPerRotation, phase, framesPerSecond) + framesPerRotation * rotation;
}

// One shared list, refilled at each call, so earlier edits do not last. Callers that need to keep
// it must copy it.
CFrameLoadSteps* GetDefaultSequenceLoadSteps()
{
  static CFrameLoadSteps list;
  list.Clear();
  for (int n : {3, 5, 6, 10, 7}) {
    list.AddStep(n);
  }
  return &list;
}

CSequenceTable::CSequenceTable(const char* folder) : CIndexedResourceTable(false, folder) {}

CSequenceTable::~CSequenceTable()
{
  DeleteObjects();
}

void CSequenceTable::SetLoadSteps(const CFrameLoadSteps& steps)
{
  m_loadSteps.Clear();
  steps.CopyTo(m_loadSteps);
  // Keeps LoadEntry from filling in the default steps.
  m_loadStepsSet = true;
}

// Returns a sequence even when nothing could be loaded or built; it is then empty, not null.
CSequence* CSequenceTable::LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject)
{
  auto* sequence = new CSequence();
  if (entryObject != nullptr) {
    *entryObject = sequence;
  }
  if (!m_loadStepsSet) {
    GetDefaultSequenceLoadSteps()->CopyTo(m_loadSteps);
    m_loadStepsSet = true;
  }
  CFrameLoadSteps steps;
  m_loadSteps.CopyTo(steps);
  // A cache file that is missing or does not hold together is built again
  // from the sequence's images when it has any.
  const bool rebuildable = !ListSequenceImages(folder, name).empty();
  bool loaded;
  {
    // Ends before the rebuild. While it is active, an unknown blitter name fails the read quietly;
    // without images the load runs as usual and its damage is logged.
    CRebuildableCacheScope scope(rebuildable);
    loaded = sequence->Load(folder, name, &steps);
  }
  if (!loaded && rebuildable) {
    sequence->RebuildCacheFile(folder, name, &steps);
  }
  return sequence;
}

CSequenceTable& GetSequenceTable()
{
  static CSequenceTable table("Sequences");
  return table;
}

CNamedList* GetSequenceTableList()
{
  return &GetSequenceTable();
}

namespace
{
void ResetSequenceTable()
{
  GetSequenceTable().SetEntries(nullptr, 0);
}
// The value itself does not matter: initialising it registers the reset when the program starts.
const bool kSequenceTableResetAdded = AddEngineStateReset(&ResetSequenceTable);
} // namespace
