/*
 * Runs a map layer on top of its embedded record: loading and saving, stepping, view, parts and
 * sounds. A load empties the parts, reads the record, settles the file name and only then gets the
 * way points, whose path is made from that name. The part methods work through m_grid, which
 * starts as the record's own grid but can be replaced or null. Point sounds of the game bank
 * travel by index to the players, while other samples play on this machine. One layer at most is
 * audible, and that state is shared by all layers.
 */
#include "kernel/Layer.h"

#include "core/ContentLoadScope.h"
#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/ObjectBinary.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/Stream.h"
#include "core/TempList.h"
#include "core/TextObjectFile.h"
#include "graphics/ImageFileIo.h"
#include "graphics/Model.h"
#include "kernel/ActionQueue.h"
#include "kernel/EntityBase.h"
#include "kernel/Envelope.h"
#include "kernel/LayerPart.h"
#include "kernel/map/AmbientSound.h"
#include "kernel/map/GroundTextureFrame.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/messages/LayerSoundMessage.h"
#include "sound/SoundBank.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSample.h"

#include "kernel/GameContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
CLayer* g_audibleLayer = nullptr;
bool g_networkDrawMode = false;
int g_excludedSoundIndex = -2; // -2: not looked up yet

// Puts the shared state back to its initial values on an engine reset, so that neither a layer
// pointer nor a looked-up sound index is carried over.
const bool kLayerStateResetAdded = AddEngineStateReset([] {
  g_audibleLayer = nullptr;
  g_networkDrawMode = false;
  g_excludedSoundIndex = -2;
});

constexpr float kShakeFadeQuarter = 0.25f;
constexpr float kTwoPi = 6.2831855f;
// Sounds are heard within 100 times their full-volume distance.
constexpr float kHearingRangeFactor = 100.0f;
constexpr float kFullVolumeShare = 0.6666667f;
constexpr int kViewClampStep = 128;
constexpr int kPointSoundFreeChannel = 0;
constexpr int kPointSoundEntry = 1;
// The picking kind that tests the ground-level draw list.
constexpr int kPickGroundList = 1;

const char kWayPointFolder[] = "Levels/";
const char kWayPointExtension[] = ".way";

// Refuses names that could lead out of the level folder: empty or rooted ones, ones with a colon
// as in a drive letter, and ones with two dots in a row anywhere, so "a..b" is refused as well.
bool IsSafeRelativeName(const char* name)
{
  if (name == nullptr || name[0] == '\0' || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr) {
    return false;
  }
  return std::strstr(name, "..") == nullptr;
}

// A way-point file inside an archive cannot be replaced: the rebuilt file is
// written beside the old one and renamed over it, which only a disk allows.
bool IsInArchive(const char* name)
{
  CFileHandle handle;
  return handle.Open(name, kOpenRead | kOpenArchivesOnly);
}

// The game sound bank's index of the sample; -1 for a sample of no bank or
// of another bank (the level bank tags its samples with its own indices).
int GameBankIndexOf(CSoundSample* sample)
{
  const int index = sample->GetUserIndex();
  return index >= 0 && GetSoundBank().GetSample(index) == sample ? index : -1;
}

// Rounds size - 1 down to a multiple of 128: 1000 gives 896, and so does 1024, because an exact
// multiple loses a whole step; 1025 gives 1024.
int ViewClampLimit(std::uint32_t size)
{
  return static_cast<int>((size - 1) / kViewClampStep * kViewClampStep);
}
} // namespace

IMPLEMENT_PERSISTENT(CLayer, 1.0f, COffsetClippedProxyFrame)

void CLayer::DeclareProperties(CPropertyBuilder<CLayer>& p)
{
  p.Embedded("Save Data", &CLayer::m_record);
}

CLayer::CLayer()
{
  ConnectRecord();
}

CLayer::CLayer(CFrameInterface* backBuffer) : COffsetClippedProxyFrame(backBuffer)
{
  ConnectRecord();
}

CLayer::~CLayer()
{
  // The pointer is shared, so leaving it would make the next MakeAudible walk the sounds of a
  // destroyed layer.
  if (g_audibleLayer == this) {
    g_audibleLayer = nullptr;
  }
}

// Both constructors need this: it points the layer's grid, terrain and save data into the embedded
// record, so these pointers own nothing.
void CLayer::ConnectRecord()
{
  m_record.SetLayer(this);
  m_grid = &m_record.GetParts();
  m_terrain = m_record.GetTerrain();
  m_saveData = &m_record;
  // A new layer is silent until it is made audible.
  g_audibleLayer = nullptr;
}

std::size_t CLayer::GetMemoryUsage() const
{
  return COffsetClippedProxyFrame::GetMemoryUsage() + 4;
}

void CLayer::SetGrid(CSortList2D* grid)
{
  // The old grid is released only while it still names this layer; another layer may have taken it
  // over since.
  if (m_grid && m_grid != grid && m_grid->GetLayer() == this) {
    m_grid->SetLayer(nullptr);
  }
  m_grid = grid;
  if (m_grid) {
    m_grid->SetLayer(this);
  }
}

// --- Loading ---

void CLayer::BeginLoading()
{
  // Empties the record's own grid, which need not be the one m_grid points to.
  m_record.GetParts().Clear();
  CActionQueue::ClearActionTraceList();
  // Both loaders answer by this error, so one left from an earlier load would make a good load
  // fail.
  m_record.ClearReadError();
}

void CLayer::KeepLoadedName(const std::string& remembered)
{
  const char* read = m_record.GetPartialFileName();
  // A name the layer had before the load wins over the one in the file, which stays only when the
  // layer had none.
  if (read == nullptr || read[0] == '\0' || !remembered.empty()) {
    SetPartialFileName(remembered.c_str());
  }
}

void CLayer::FinishLoading()
{
  m_terrain->Blend(0);
}

bool CLayer::LoadFromText(CTextObjectFile& file)
{
  BeginLoading();
  const char* current = m_record.GetPartialFileName();
  // Copied into a string because the read that follows may replace the record's text.
  const std::string remembered = current != nullptr ? current : "";
  m_record.LoadFromText(file);
  // Text with no size is no map at all, whether or not it also ended inside
  // a block: that is the first thing the player needs to hear.
  m_record.NoteTextWithoutSize();
  if (file.EndedInsideBlock()) {
    m_record.NoteTextCutShort();
  }
  KeepLoadedName(remembered);
  // Comes after the name is settled, as the way-point path is made from it.
  LoadWayPoints();
  FinishLoading();
  return m_record.GetReadError() == nullptr;
}

bool CLayer::LoadFromBinary(CTextObjectFile& file)
{
  BeginLoading();
  const char* current = m_record.GetPartialFileName();
  const std::string remembered = current != nullptr ? current : "";
  // The result is kept while the other steps run, so a failed read still gets its name back and
  // its terrain blended.
  const bool read = ReadObjectBinary(&m_record, file);
  KeepLoadedName(remembered);
  FinishLoading();
  // Done before the way points are loaded, so that a rebuild there works on the upgraded entities.
  m_record.UpgradeEntitiesToModelClass();
  LoadWayPoints();
  return read && m_record.GetReadError() == nullptr;
}

void CLayer::WriteText(CTextObjectFile& file)
{
  WriteObjectText(&m_record, file);
}

bool CLayer::WriteTextFile(const char* path)
{
  // References on, as the map reader reads it: a monitor names its parts by
  // reference, and without the list they would be lost.
  CTextObjectFile file;
  if (!file.Open(path, kOpenCreate | kOpenWrite, false)) {
    return false;
  }
  WriteText(file);
  // Answers with the result of closing, so an error reported at that point still reaches the
  // caller.
  return file.Close();
}

void CLayer::WriteBinary(CTextObjectFile& file)
{
  WriteObjectBinary(&m_record, file);
}

void CLayer::SetPartialFileName(const char* fileName)
{
  std::string name = fileName != nullptr ? fileName : "";
  // Cuts at the last dot only: "town.old.map" becomes "town.old". A null name is stored as an
  // empty one.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    name.resize(dot);
  }
  m_record.SetPartialFileNameText(name.c_str());
}

// Turns the name "town" into "Levels/town.way". When the name is refused, the answer is false and
// out is left empty.
bool CLayer::MakeWayPointFileName(std::string& out) const
{
  out.clear();
  const char* name = m_record.GetPartialFileName();
  if (!IsSafeRelativeName(name)) {
    return false;
  }
  out = std::string(kWayPointFolder) + name + kWayPointExtension;
  return true;
}

// Builds the way-point map from the layer's present content and, unless path is null, stores it
// there.
void CLayer::RebuildWayPoints(const char* path)
{
  CWayPointMap* map = m_record.GetPathData();
  if (m_context != nullptr) {
    const CGameContext::SWayPointTuning tuning = m_context->GetWayPointTuning();
    map->Build(this, tuning.firstOffset, tuning.spacing, tuning.connectDistance, tuning.offsetRange, tuning.offsetStep);
  } else {
    const float spacing = CGameContext::kWayPointSpacing;
    // With the spacing of 20 this connects points up to 39.8 apart, and the rings get a band width
    // of 79.6 with a step of 5.
    const float connect = 1.99f * spacing;
    map->Build(this, spacing, spacing, connect, 2.0f * connect, 0.25f * spacing);
  }
  if (path == nullptr) {
    return;
  }
  // Written beside the file and renamed over it, so that a failed write
  // never leaves a truncated file; a file that cannot be written leaves the
  // map in memory only, built again on the next load.
  CTextObjectFile file;
  if (!file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true)) {
    return;
  }
  WriteObjectBinary(map, file);
  auto* stream = static_cast<CMemoryStream*>(file.GetStream());
  const std::uint8_t* data = stream->GetData();
  const std::vector<std::uint8_t> bytes(data, data + stream->GetSize());
  ReplaceFileContent(path, kOpenMakeFolders, bytes);
}

// Gets the way-point map by the cheapest way open: a readable file is used as it is, a missing one
// is built and written, and a layer without a usable name gets a map in memory only.
void CLayer::LoadWayPoints()
{
  std::string path;
  if (!MakeWayPointFileName(path)) {
    RebuildWayPoints(nullptr);
    return;
  }
  if (!FileExists(path.c_str(), kOpenRead)) {
    RebuildWayPoints(path.c_str());
    return;
  }
  {
    // The inner block ends the file object's life before the rebuild below renames a new file over
    // the same path.
    CTextObjectFile file;
    if (!file.Open(path.c_str(), kOpenRead | kOpenInMemory, true) || ReadObjectBinary(m_record.GetPathData(), file)) {
      return;
    }
  }
  // Reached only when the file opened but its content did not read as a way-point map. Rebuilding
  // helps only where the file can be replaced, so an archived or write-protected one is reported
  // instead.
  if (IsInArchive(path.c_str()) || !CanWriteFile(path.c_str(), kOpenRead)) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s is out of date or unreadable. Check it out of Source Safe and the game will build a new one.  "
                  "Please remember to CHECK IT IN afte it is rebuilt so that others can load this level.",
                  path.c_str());
    // During play the map's load fails instead (its scope says why).
    if (CContentLoadScope::Absorb("Fatal Error loading way points", text)) {
      return;
    }
    FatalError("Fatal Error loading way points", text);
  }
  RebuildWayPoints(path.c_str());
}

// --- Per step ---

void CLayer::UpdateShakeAndSounds(const std::vector<SIntPair>& viewPositions, float step)
{
  // The countdown is clamped to exactly 0, which is what makes the comparisons with 0 here and in
  // ApplyShake reliable. The envelope advances only while a shake runs.
  if (m_record.GetShakeTime() != 0.0f) {
    m_record.SetShakeTime(std::max(0.0f, m_record.GetShakeTime() - step));
    m_record.GetPixelsToShake().Advance(step);
  }
  const int width = GetWidth();
  const int height = GetHeight();
  const auto widen = [](int size, float share) { return static_cast<int>(static_cast<float>(size) * share); };
  std::vector<CRect> rects;
  rects.reserve(viewPositions.size());
  for (const SIntPair& view : viewPositions) {
    // An area 2.5 views wide and high around the middle of each view, so parts just off screen are
    // updated too. A 640 by 480 view at (1000, 1000) gives x from 520 to 2120 and y from 640 to
    // 1840.
    rects.emplace_back(view.x + widen(width, -0.75f), view.y + widen(height, -0.75f), view.x + widen(width, 1.75f),
                       view.y + widen(height, 1.75f));
  }
  m_record.UpdateParts(rects, step);
  UpdateAmbientSounds(step);
}

void CLayer::StartShake(float duration, const CEnvelope& envelope)
{
  // A duration of 0 starts no shake, as 0 is also the mark for none running.
  m_record.SetShakeTime(duration);
  m_record.SetMaxShakeTime(duration);
  m_record.GetPixelsToShake().Assign(envelope);
  // ApplyShake takes the last offset off the point first; one left from an earlier shake would
  // shift the view.
  m_record.SetLastShakeDelta({0.0f, 0.0f});
  // Has to follow Assign, which copies the source's running value as well; the shake begins at the
  // envelope's start value.
  m_record.GetPixelsToShake().Reset();
}

// Expects a point that still carries the offset of the previous call, removes that offset and adds
// a new one in a random direction. Each call during a shake draws a number from the shared
// generator.
void CLayer::ApplyShake(SFloatPair& point)
{
  const float time = m_record.GetShakeTime();
  if (time == 0.0f) {
    return;
  }
  const float maxTime = m_record.GetMaxShakeTime();
  // Full strength until the last quarter, then a linear fade to 0. For a shake of 2 s the fade
  // begins at 0.5 s left and is 0.5 at 0.25 s left. The factor 4 is the inverse of
  // kShakeFadeQuarter, so the two change together.
  const float fade = time < maxTime * kShakeFadeQuarter ? time * 4.0f / maxTime : 1.0f;
  const SFloatPair last = m_record.GetLastShakeDelta();
  const SFloatPair base{point.x - last.x, point.y - last.y};
  const float amplitude = fade * m_record.GetPixelsToShake().GetValue();
  const float angle = GetSharedRandom().RandomFloat(0.0f, kTwoPi);
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, angle);
  // A quarter of the last offset is taken off, which pulls the view back toward the other side.
  // With a last offset of (8, 0), amplitude 4 and angle 0, the new offset is (2, 0), and a point
  // at x 108 moves to 102.
  const SFloatPair offset{amplitude * cosine - 0.25f * last.x, amplitude * sine - 0.25f * last.y};
  m_record.SetLastShakeDelta(offset);
  point = {base.x + offset.x, base.y + offset.y};
}

// --- View ---

void CLayer::GetViewRect(const SFloatPair& topLeft, CRect& rect) const
{
  // Rounds the same way as SetViewPosition, so that this rectangle and the drawing offset agree to
  // the pixel.
  const int x = static_cast<int>(std::lround(topLeft.x));
  const int y = static_cast<int>(std::lround(topLeft.y));
  rect = CRect(x, y, x + GetWidth(), y + GetHeight());
}

void CLayer::SetViewPosition(float x, float y)
{
  if (m_terrain == nullptr) {
    return;
  }
  SFloatPair position{x, y};
  ClampViewPosition(position);
  // The clamped position is stored unrounded beside the rounded one, so that scrolling by less
  // than a pixel per step is not lost; drawing uses the rounded one.
  m_record.SetViewPosition(position);
  const SIntPair rounded{static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))};
  m_record.SetIntViewPosition(rounded);
  SetOffset(rounded.x, rounded.y);
}

void CLayer::ClampViewPosition(SFloatPair& point) const
{
  if (m_terrain == nullptr) {
    return;
  }
  // The upper limit goes after the lower one: on a map narrower than the
  // view both apply, so every position there gives the same (negative)
  // one. Were the upper one skipped for positions below 0, the view would
  // jump between two places as its centre moved, and the clicks turned into
  // map points by one of them would miss the map drawn at the other.
  const auto clamp = [](float& value, int limit, int size) {
    value = std::min(std::max(value, 0.0f), static_cast<float>(limit - size));
  };
  // On a map 1000 wide with a view of 640, x stays within 0 to 256. On a map 500 wide the limit is
  // 384, so every x becomes -256.
  clamp(point.x, ViewClampLimit(m_record.GetWidth()), GetWidth());
  clamp(point.y, ViewClampLimit(m_record.GetHeight()), GetHeight());
}

void CLayer::ScrollViewToward(SFloatPair& view, float x, float y, float viewWidth, float viewHeight, float boxWidth,
                              float boxHeight) const
{
  // The box lies in the middle of the view, and the view stays still while the point is inside it.
  // Once outside, the view moves just enough to bring the point to the box's edge: with position
  // 0, size 640, box 200 and point 450, the point is 130 off centre and the view moves by 30.
  const auto follow = [](float& position, float point, float size, float box) {
    const float off = point - (position + size / 2.0f);
    if (off < -box / 2.0f) {
      position += off + box / 2.0f;
    } else if (off > box / 2.0f) {
      position += off - box / 2.0f;
    }
  };
  follow(view.x, x, viewWidth, boxWidth);
  follow(view.y, y, viewHeight, boxHeight);
  ClampViewPosition(view);
}

// --- Parts ---

bool CLayer::AddPart(CLayerPart* part)
{
  // Tested before the part leaves its old layer, so that a part refused here stays where it was.
  if (part == nullptr || m_grid == nullptr || !m_grid->HasCells()) {
    return false;
  }
  // Applies to a part of this same layer too: it is taken out and added afresh, never entered
  // twice.
  if (CLayer* previous = part->GetLayer()) {
    previous->m_record.RemoveUpdateMonitor(part);
    if (previous->m_grid != nullptr) {
      previous->m_grid->Remove(part);
    }
  }
  return m_grid->Add(part);
}

void CLayer::RemovePart(CLayerPart* part)
{
  if (part == nullptr || part->GetLayer() == nullptr || m_grid == nullptr) {
    return;
  }
  m_record.RemoveUpdateMonitor(part);
  m_grid->Remove(part);
}

void CLayer::RemoveAndDeletePart(CLayerPart* part)
{
  if (part == nullptr || part->GetLayer() == nullptr || m_grid == nullptr) {
    return;
  }
  // Must come first, since the pointer is no longer valid once the grid has deleted the part.
  m_record.RemoveUpdateMonitor(part);
  m_grid->RemoveAndDelete(part);
}

void CLayer::QueryParts(CObjectPointerList& list, const CRect* rect, int kind, std::uint32_t required,
                        std::uint32_t excluded, std::uint32_t anyOf)
{
  if (m_grid != nullptr) {
    m_grid->Query(list, rect, kind, required, excluded, anyOf);
  }
}

// Every part is offered the message; there is no early stop.
bool CLayer::SendMessageInRect(CAIMessage& message, const CRect& rect, int kind, std::uint32_t required,
                               std::uint32_t excluded, std::uint32_t anyOf)
{
  if (!m_grid) {
    return false;
  }
  CTempList parts;
  BorrowTempList(parts);
  // The parts are gathered before the first is told, so a handler that moves or adds parts does
  // not disturb a running grid query.
  m_grid->Query(*parts, &rect, kind, required, excluded, anyOf);
  bool handled = false;
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    handled |= parts->GetPartAs<CLayerPart>(i)->HandleMessage(message);
  }
  return handled;
}

namespace
{
// Carries the message into the query's callback through its untyped context and collects the
// answers on the way back.
struct SMessageOffer {
  CAIMessage* message;
  bool handled;
};

void OfferMessage(CLayerPart* part, void* context, float)
{
  auto* offer = static_cast<SMessageOffer*>(context);
  offer->handled |= part->HandleMessage(*offer->message);
}
} // namespace

bool CLayer::SendMessageAlongSweep(CAIMessage& message, const SFloatPair& centre, float radius, float yScale,
                                   std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf)
{
  if (!m_grid) {
    return false;
  }
  // Lives on the stack, which works because the query calls back before it returns; the answer is
  // read right after.
  SMessageOffer offer{&message, false};
  m_grid->QuerySweptCircle(OfferMessage, &offer, centre, nullptr, radius, yScale, ShapeKindCentre, required, excluded,
                           anyOf, false, nullptr);
  return offer.handled;
}

void CLayer::KillHostOwnedParts()
{
  if (m_grid == nullptr) {
    return;
  }
  CTempList parts;
  BorrowTempList(parts);
  // No rectangle limits this query, but parts without the Active flag are left out.
  m_grid->Query(*parts, nullptr, ShapeKindFullBounds, LayerPartActive, 0, 0);
  for (std::uint32_t i = 0; i < parts->GetCount(); ++i) {
    CLayerPart* part = parts->GetPartAs<CLayerPart>(i);
    // Parts of the static map classes stay alive.
    if (!CLayerSaveData::IsStaticMapClass(part)) {
      part->Die();
    }
  }
  // Gives every gathered part, survivors included, one update at once with no time passing.
  m_grid->UpdateParts(*parts, 0.0f);
}

void CLayer::OnPartFlagsChanged(CLayerPart* part, std::uint32_t oldFlags, std::uint32_t changedBits)
{
  CLayerSaveData::OnPartFlagsChanged(part, oldFlags, changedBits);
}

// A ground-level entity at the point decides first, if its model has a surface type above 0;
// otherwise the terrain's texture does. The answer is -1 when neither gives one.
int CLayer::GetSurfaceTypeAt(int x, int y)
{
  if (auto* entity = dynamic_cast<CEntityBase*>(PickPartAt(x, y, kPickGroundList, nullptr, 0, 0, 0))) {
    const CModel* model = entity->GetModel();
    if (model != nullptr && model->GetSurfaceType() > 0) {
      return model->GetSurfaceType();
    }
  }
  if (m_terrain == nullptr) {
    return -1;
  }
  const auto* ground = dynamic_cast<CGroundTextureFrame*>(
      m_terrain->GetGroundTextureAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
  return ground != nullptr ? ground->GetSurfaceType() : -1;
}

// --- Sounds ---

void CLayer::PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int mode)
{
  if (part == nullptr) {
    return;
  }
  SFloatPair position;
  part->GetPosition(position);
  PlaySoundAt(sample, position, mode);
}

void CLayer::PlaySoundAt(CSoundSample* sample, const SFloatPair& point, int mode)
{
  if (sample == nullptr) {
    return;
  }
  // Only an index of the game bank means the same sample to the receiver, which looks it up again
  // in PlaySoundByIndex. Any other sample is played on this machine alone.
  const int bankIndex = GameBankIndexOf(sample);
  if (bankIndex < 0) {
    PlaySoundLocally(sample, point, mode);
    return;
  }
  if (IsExcludedPointSound(bankIndex)) {
    return;
  }
  if (m_context != nullptr) {
    m_context->SendLayerSound(this, bankIndex, point, mode);
    return;
  }
  // Without a game (tools, tests) the packets listed for the players.
  for (CNetPacket* packet : GetHostToPlayerPackets()) {
    if (packet != nullptr) {
      CLayerSoundMessage::Write(*packet, GetPartialFileName(), bankIndex, point, mode);
    }
  }
}

void CLayer::PlaySoundLocally(CSoundSample* sample, const SFloatPair& point, int mode)
{
  CSoundDevice* device = GetSoundDevice();
  if (sample == nullptr || device == nullptr) {
    return;
  }
  const SSoundPoint listener = device->GetListenerPosition();
  // Sound space carries the map's y as negative z, so the sign is turned here for the listener and
  // again below for the sound: map point (300, 200) plays at (300, 0, -200).
  if (!IsWithinHearing(point, {listener.x, -listener.z})) {
    return;
  }
  // Mode 0 asks the sample for a channel and mode 1 uses the sample itself; with any other mode
  // nothing is played.
  CSoundSample* channel = mode == kPointSoundFreeChannel ? sample->GetChannel()
                          : mode == kPointSoundEntry     ? sample
                                                         : nullptr;
  if (channel == nullptr) {
    return;
  }
  const float fullVolume = FullVolumeDistance();
  const SSoundPoint at{point.x, 0.0f, -point.y};
  channel->Preload(true);
  channel->SetDistances(fullVolume, kHearingRangeFactor * fullVolume, true);
  // A channel that is already sounding is moved to the new point rather than started again.
  if (channel->IsPlaying()) {
    channel->SetPosition(at, true);
  } else {
    channel->PlayAt(at, 0);
  }
}

void CLayer::PlaySoundByIndex(int index, const SFloatPair& point, int mode)
{
  // An index that arrives for a layer other than the audible one is dropped.
  if (g_audibleLayer == this) {
    PlaySoundLocally(GetSoundBank().GetSample(index), point, mode);
  }
}

// Two thirds of the view's shorter side: about 320 for a view of 640 by 480, which puts the
// hearing limit near 32000.
float CLayer::FullVolumeDistance() const
{
  return static_cast<float>(std::min(GetWidth(), GetHeight())) * kFullVolumeShare;
}

bool CLayer::IsWithinHearing(const SFloatPair& point, const SFloatPair& listener) const
{
  const float dx = point.x - listener.x;
  const float dy = point.y - listener.y;
  const float range = kHearingRangeFactor * FullVolumeDistance();
  // Compares squares to avoid a root. The limit itself is out of range, so a view of size 0 hears
  // nothing.
  return dx * dx + dy * dy < range * range;
}

bool CLayer::IsExcludedPointSound(int bankIndex)
{
  if (g_excludedSoundIndex == -2) {
    g_excludedSoundIndex = GetSoundBank().Find(kExcludedPointSound);
  }
  // The first test keeps an index of -1, a sample of no bank, from matching a lookup that found
  // nothing.
  return bankIndex >= 0 && bankIndex == g_excludedSoundIndex;
}

void CLayer::MakeAudible()
{
  // Without this early return a repeated call would stop and restart the ambient sounds.
  if (g_audibleLayer == this) {
    return;
  }
  if (g_audibleLayer != nullptr) {
    for (std::uint32_t i = 0; i < g_audibleLayer->m_record.GetAmbientSoundCount(); ++i) {
      CAmbientSound* sound = g_audibleLayer->m_record.GetAmbientSound(i);
      if (sound != nullptr && sound->GetSample() != nullptr) {
        sound->StopPlaying();
      }
    }
  }
  // Set before the sounds start, so that anything asking for the audible layer meanwhile gets the
  // new one.
  g_audibleLayer = this;
  for (std::uint32_t i = 0; i < m_record.GetAmbientSoundCount(); ++i) {
    CAmbientSound* sound = m_record.GetAmbientSound(i);
    // Sounds without a sample, or not placed on this layer, are not started.
    if (sound != nullptr && sound->GetSample() != nullptr && sound->GetLayer() == this) {
      sound->Start();
    }
  }
}

CLayer* CLayer::GetAudibleLayer()
{
  return g_audibleLayer;
}

// One switch for all layers, not a setting of a single one.
void CLayer::SetNetworkDrawMode(bool on)
{
  g_networkDrawMode = on;
}

bool CLayer::IsNetworkDrawMode()
{
  return g_networkDrawMode;
}
