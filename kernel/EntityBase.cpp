/*
 * Gives a layer part a place on the map and a model from the shared model table, and turns the two
 * into shapes, bounds, hit tests and draw items. The model index and the sequence index choose the
 * images, and the rounded position and height place them. Setters that change the model, the
 * position or the height clear the cached bounds before the layer's grid files the part again.
 * Drawn bounds, covered cells and draw items all follow linked sequences and also-rendered models,
 * so their walks have to stay in step. AIs found on the model are called in addition to what the
 * base class does.
 */
#include "kernel/EntityBase.h"

#include "core/ClassInfo.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/Blitter.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/AIBase.h"
#include "kernel/FrameDrawItemPool.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/CellCounterGrid.h"
#include "kernel/map/ModelRenderEffect.h"
#include "kernel/map/SortList2D.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{

// Bits whose change decides whether the part lies in the cached ground:
// marked for deletion, Visible, Stationary, placement out of date, Active.
constexpr std::uint32_t kGroundBitsOnSet = 0xE30000;
// The same bits but the deletion mark: clearing that mark alone refreshes
// nothing.
constexpr std::uint32_t kGroundBitsOnClear = 0xE20000;
// Half the map's vertical distance factor: a shadow falls diagonally.
constexpr float kShadowSlope = 0.70149255f;
// Starts a rectangle inside out, with left and top at 99999 and right and bottom at -99999. The
// first rectangle united with it then replaces all four edges, as long as coordinates stay within
// that range.
constexpr std::int32_t kNoBound = 99999;

// Rounds by the current floating-point mode, which by default takes halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int RoundToNearest(float value)
{
  return static_cast<int>(std::lrint(value));
}

// Empty rectangles (a sequence without images, a shape without points) add
// nothing.
void Unite(CRect& bounds, const CRect& rect)
{
  if (rect.IsEmpty()) {
    return;
  }
  bounds.left = std::min(bounds.left, rect.left);
  bounds.top = std::min(bounds.top, rect.top);
  bounds.right = std::max(bounds.right, rect.right);
  bounds.bottom = std::max(bounds.bottom, rect.bottom);
}

// Saturated: a damaged file can put a part at the edge of the integer range.
std::int32_t MovedBy(std::int32_t value, std::int32_t by)
{
  // The sum is formed in 64 bits because a 32-bit addition could overflow before the clamp sees
  // it; INT32_MAX moved by 1 stays INT32_MAX.
  const std::int64_t moved = std::int64_t(value) + by;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
}

CRect Moved(const CRect& rect, SIntPair by)
{
  return CRect(MovedBy(rect.left, by.x), MovedBy(rect.top, by.y), MovedBy(rect.right, by.x),
               MovedBy(rect.bottom, by.y));
}

// The model table, found once: moving parts ask for their model several
// times a step, and the table's own accessor is a call into another file.
CModelTable& ModelTable()
{
  static CModelTable& table = GetModelTable();
  return table;
}

// Gives none for an activity that is not a CAIBase, so the loops over a model's activities test
// each result.
CAIBase* ModelAI(const CModel* model, std::uint32_t index)
{
  return PersistentCast<CAIBase>(model->GetActivity(index));
}

// The message that builds an entity on a player from the host's state.
class CEntityCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityBase network create"; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* entity = new CEntityBase();
    // A state that cannot be read to its end leaves a half-filled entity, which is deleted here. A
    // complete one is handed on through SetLastCreatedPart.
    if (!entity->ReadNetState(packet)) {
      delete entity;
      return false;
    }
    SetLastCreatedPart(entity);
    return true;
  }
  bool IsPartCreateMessage() const override { return true; }
};

} // namespace

IMPLEMENT_PERSISTENT(CEntityBase, 11.0f, CLayerPart)

void CEntityBase::DeclareProperties(CPropertyBuilder<CEntityBase>& p)
{
  p.LegacyName("CEntity");
  // Entry 0 of the game's model table is "!Unknown Model"; a name the table
  // lacks reads as that entry rather than stopping the load.
  p.AddDescriptor(
       new CIndexEnumProperty("Model", CFieldAccess::Of(&CEntityBase::m_modelIndex), 4, &GetModelTableList, 1, false))
      .Setter(&CEntityBase::SetModel);
  p.Float("Position/Position X", &CEntityBase::m_x).Setter(&CEntityBase::SetPositionX);
  p.Float("Position/Position Y", &CEntityBase::m_y).Setter(&CEntityBase::SetPositionY);
  p.Int("Position/Rendering Height", &CEntityBase::m_heightInt, 0, 1, -500, 500)
      .Setter(&CEntityBase::SetRenderingHeightFromFile);
  p.Float("Position/Rendering Height Float", &CEntityBase::m_height, 0.0f, 1, -500.0f, 500.0f)
      .Setter(&CEntityBase::SetRenderingHeightFloatFromFile);
  // Unnamed: binary forms carry them, the text form leaves them out.
  p.Int("", &CEntityBase::m_xInt);
  p.Int("", &CEntityBase::m_yInt);
  // A change of model puts the sequence back to 0, so the sequence has to be set after the model
  // or it is lost.
  p.AddDescriptor(new CModelSequenceProperty("Cur Sequence", CFieldAccess::Of(&CEntityBase::m_sequenceIndex), 4,
                                             CFieldAccess::Of(&CEntityBase::m_modelIndex), 1))
      .Setter(&CEntityBase::SetSequenceIndex);
}

CEntityBase::CEntityBase()
{
  UpdatePlacement();
}

CEntityBase::~CEntityBase()
{
  delete m_ownBlitter;
  m_ownBlitter = nullptr;
  DeleteAllAIs();
}

void CEntityBase::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // A "Model" key that ends up here is dropped quietly instead of being passed to the base class.
  if (EqualsNoCase(key, "Model")) {
    return;
  }
  CLayerPart::ReadUnknownKey(key, value, file);
}

// Takes ownership of the blitter and deletes the one held before. Setting the same pointer again
// does nothing; without that test the entity would keep a blitter it had just deleted. Null
// removes the own blitter, and drawing goes back to the blitter of each sequence.
void CEntityBase::SetOwnBlitter(CBlitter* blitter)
{
  if (blitter != m_ownBlitter) {
    delete m_ownBlitter;
    m_ownBlitter = blitter;
  }
}

// --- Model and sequence ---

CModel* CEntityBase::GetModel() const
{
  // Asked several times a step for every moving entity (its sequence, shape
  // and bounds): a loaded entry is read here, without a type test, since
  // every object of the model table is a model made by its LoadEntry. The
  // table loads the others (and takes a bad index as entry 0).
  CModelTable& table = ModelTable();
  if (m_modelIndex >= 0 && m_modelIndex < table.GetEntryCount()) {
    const CIndexedResourceEntry& entry = table.GetEntryRecord(m_modelIndex);
    if (entry.object != nullptr && !entry.loading) {
      return static_cast<CModel*>(entry.object);
    }
  }
  return PersistentCast<CModel>(table.GetEntry(m_modelIndex));
}

CRotationSequence* CEntityBase::GetCurrentSequence() const
{
  CModel* model = GetModel();
  // -1 stands for no sequence and has to be caught before the cast, which would turn it into
  // 4294967295.
  if (model == nullptr || m_sequenceIndex < 0) {
    return nullptr;
  }
  return model->GetSequence(static_cast<std::uint32_t>(m_sequenceIndex));
}

const char* CEntityBase::GetCurrentSequenceName() const
{
  CModel* model = GetModel();
  if (model == nullptr || m_sequenceIndex < 0) {
    return nullptr;
  }
  return model->GetSequenceName(static_cast<std::uint32_t>(m_sequenceIndex));
}

// Changes the model and starts at its first sequence. The part leaves its layer before the index
// changes and joins it again afterwards, because its place in the grid depends on the bounds of
// the model. An index outside the table is taken as entry 0, and setting the current index again
// leaves the sequence as it is.
void CEntityBase::SetModel(int modelIndex)
{
  if (modelIndex == m_modelIndex) {
    return;
  }
  CLayer* layer = GetLayer();
  if (layer != nullptr) {
    layer->RemovePart(this);
  }
  const int count = GetModelTable().GetEntryCount();
  m_modelIndex = modelIndex >= 0 && modelIndex < count ? modelIndex : 0;
  // The grid files the part by its full bounds: the old model's must not
  // be used for the new one.
  ClearCachedBounds();
  if (layer != nullptr) {
    layer->AddPart(this);
  }
  // An entity whose model cannot be had keeps -1, so the sequence getters answer none for it.
  m_sequenceIndex = -1;
  if (GetModel() != nullptr) {
    m_sequenceIndex = 0;
  }
}

void CEntityBase::SetSequenceIndex(int index)
{
  // A one-frame sequence of a moving part may sit in the cached ground.
  if (m_sequenceIndex != -1 && (GetFlags() & LayerPartStationary) == 0) {
    const CRotationSequence* sequence = GetCurrentSequence();
    if (sequence != nullptr && sequence->GetFrameCount() == 1) {
      RefreshTerrainUnder();
    }
  }
  // The test above looks at the outgoing sequence through m_sequenceIndex, so the new index is
  // stored last.
  m_sequenceIndex = index;
}

// Keeps the whole-number height and the float height in step and answers the whole number. The
// cached bounds are cleared ahead of UpdatePlacement, so that a grid asking for the bounds gets
// those at the new height.
int CEntityBase::SetRenderingHeight(int height)
{
  if (static_cast<float>(height) != m_height) {
    m_heightInt = height;
    m_height = static_cast<float>(height);
    ClearCachedBounds();
    UpdatePlacement();
  }
  return m_heightInt;
}

float CEntityBase::SetRenderingHeightFloat(float height)
{
  // Compared with the stored height, not with the last one asked for, so small steps add up: from
  // 10, calls with 10.004 and 10.008 change nothing, and 10.012 is taken.
  if (std::fabs(m_height - height) > 0.01f) {
    m_height = height;
    m_heightInt = RoundToNearest(height);
    ClearCachedBounds();
    UpdatePlacement();
  }
  return m_height;
}

// Answers the first frame of the sequence, or none when the sequence is missing or has no frames,
// which keeps the index 0 in range.
CFrameInterface* CEntityBase::GetFrameImage(CRotationSequence* sequence)
{
  if (sequence == nullptr || sequence->GetFrameCount() == 0) {
    return nullptr;
  }
  return sequence->GetFrame(0);
}

// --- Position and placement ---

void CEntityBase::SetPosition(float x, float y)
{
  m_x = x;
  m_y = y;
  // Images are placed by the rounded pair, while the shape and its centre use the floats, so both
  // have to be set together: at x = 10.6 the picture stands at 11 and the shape at 10.6.
  m_xInt = RoundToNearest(x);
  m_yInt = RoundToNearest(y);
  ClearCachedBounds();
  UpdatePlacement();
}

void CEntityBase::UpdatePlacement()
{
  // A part outside a layer, or in a layer without a grid, has no filing to bring up to date.
  if (GetLayer() != nullptr && GetLayer()->GetGrid() != nullptr) {
    GetLayer()->GetGrid()->Refile(this);
  }
}

const CPolygon2D* CEntityBase::GetShape() const
{
  CModel* model = GetModel();
  return model != nullptr ? &model->GetBoundsPolygon() : nullptr;
}

int CEntityBase::GetSortingY() const
{
  CModel* model = GetModel();
  return model != nullptr ? model->GetSortingY() : 0;
}

void CEntityBase::SetSortingY(int sortingY)
{
  // The value is written to the model, which is shared by the entities that use it, so their depth
  // changes as well. The ground is refreshed only when the value is new.
  CModel* model = GetModel();
  if (model != nullptr && model->GetSortingY() != sortingY) {
    model->SetSortingY(sortingY);
    RefreshTerrainUnder();
  }
  CLayerPart::SetSortingY(sortingY);
}

// Turns a ground point with a height into the place where the image is drawn. For the point (100,
// 200) at height 40, a shadow goes to (72, 180), since 40 * 0.70149255 is about 28 and 40 * 0.5 is
// 20. An image rendered on the ground stays at (100, 200), and any other is lifted to (100, 160).
SIntPair CEntityBase::PlaceImage(const CRotationSequence& sequence, const SPosition& point)
{
  if (sequence.IsShadow()) {
    return SIntPair{RoundToNearest(static_cast<float>(point.x) - static_cast<float>(point.height) * kShadowSlope),
                    RoundToNearest(static_cast<float>(point.y) - static_cast<float>(point.height) * 0.5f)};
  }
  if (sequence.IsRenderedOnGround()) {
    return SIntPair{point.x, point.y};
  }
  return SIntPair{point.x, point.y - point.height};
}

// Visits the sequences to be shown: those linked from the entity's current sequence, then those of
// each also-rendered model, beginning at that model's default sequence. BuildDrawItems makes the
// same walk with a loop of its own, so a change to the order or the bounds here has to be repeated
// there.
template <class Visit> void CEntityBase::ForEachShownSequence(bool editor, Visit visit) const
{
  CModelTable& table = GetModelTable();
  CModel* model = GetModel();
  std::uint32_t sequenceIndex = static_cast<std::uint32_t>(m_sequenceIndex);
  // Both walks are bounded: data may link sequences or models in a circle.
  for (int models = 0; model != nullptr && models <= table.GetEntryCount(); ++models) {
    CRotationSequence* sequence = model->GetSequenceForDrawing(sequenceIndex, editor);
    // With three sequences linked in a circle the loop ends after four visits, so a visitor has to
    // bear seeing the same sequence twice.
    for (std::uint32_t steps = 0; sequence != nullptr && steps <= model->GetSequenceCount(); ++steps) {
      visit(*sequence);
      sequence = model->GetLinkedSequence(sequence, editor);
    }
    // 0 means that no further model is rendered, so entry 0 of the table cannot be an
    // also-rendered model.
    if (model->GetAlsoRender() == 0) {
      return;
    }
    model = table.GetModel(model->GetAlsoRender());
    if (model != nullptr) {
      sequenceIndex = static_cast<std::uint32_t>(model->FindSequence(model->GetDefaultSequenceName()));
    }
  }
}

// Adds the choice of frame to the walk over the sequences. Each sequence picks a frame from the
// current frame number and the facing, and the visitor gets that frame with its bounds moved to
// where it is drawn. A sequence with a frame index out of range, or without an image at it, is
// passed over.
template <class Visit> void CEntityBase::ForEachShownImage(bool editor, Visit visit) const
{
  const SPosition point{m_xInt, m_yInt, m_heightInt};
  const auto frameNumber = static_cast<std::uint32_t>(GetCurrentFrameIndex());
  const float facing = GetFacing();
  ForEachShownSequence(editor, [&](const CRotationSequence& sequence) {
    const int frameIndex = sequence.GetFrameIndex(frameNumber, facing, reinterpret_cast<std::uintptr_t>(this));
    if (frameIndex < 0 || static_cast<std::uint32_t>(frameIndex) >= sequence.GetFrameCount()) {
      return;
    }
    const CFrame* image = sequence.GetFrame(static_cast<std::uint32_t>(frameIndex));
    if (image == nullptr) {
      return;
    }
    CRect rect;
    image->GetBounds(rect);
    visit(sequence, *image, Moved(rect, PlaceImage(sequence, point)));
  });
}

void CEntityBase::MarkCoveredCells(bool editor, CCellCounterGrid& grid)
{
  // Ground sequences are marked where they are drawn, at the ground point:
  // marking them lifted by the height would leave the cells they cover
  // showing stale cached statics.
  ForEachShownImage(editor,
                    [&](const CRotationSequence&, const CFrame&, const CRect& placed) { grid.MarkRect(placed, 1); });
}

// --- Flags ---

void CEntityBase::RefreshIfGroundBitsChanged(std::uint32_t before, std::uint32_t bits, std::uint32_t mask)
{
  // The word as a whole must have changed, but the mask is held against the bits that were asked
  // for. Setting a ground bit that was already set, together with another bit that is new,
  // therefore refreshes too.
  if (GetFlags() != before && (bits & mask) != 0) {
    RefreshTerrainUnder();
  }
}

void CEntityBase::SetFlags(std::uint32_t bits)
{
  // Read before the base class changes the word, since the comparison afterwards needs the old
  // value.
  const std::uint32_t before = GetFlags();
  CLayerPart::SetFlags(bits);
  RefreshIfGroundBitsChanged(before, bits, kGroundBitsOnSet);
}

void CEntityBase::AssignFlags(std::uint32_t word)
{
  const std::uint32_t before = GetFlags();
  CLayerPart::AssignFlags(word);
  RefreshIfGroundBitsChanged(before, word, kGroundBitsOnSet);
}

void CEntityBase::ClearFlags(std::uint32_t bits)
{
  const std::uint32_t before = GetFlags();
  CLayerPart::ClearFlags(bits);
  if (GetFlags() == before || (bits & kGroundBitsOnClear) == 0) {
    return;
  }
  // The part is filed again before the ground is refreshed, so that the refresh works with its
  // present placement.
  if ((bits & LayerPartPlacementOutOfDate) != 0) {
    UpdatePlacement();
  }
  RefreshTerrainUnder();
}

const char* CEntityBase::GetDescription() const
{
  if (m_modelIndex == -1) {
    return "No Model";
  }
  const char* name = GetModelTableList()->GetName(m_modelIndex);
  return name != nullptr ? name : "";
}

// --- Model AIs ---

void CEntityBase::Update(float step)
{
  // These AIs belong to the model and not to one entity, so each call is told which entity it is
  // for. They run before the base class's update.
  if (CModel* model = GetModel()) {
    for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
      if (CAIBase* ai = ModelAI(model, i)) {
        ai->Update(this, step);
      }
    }
  }
  CLayerPart::Update(step);
}

void CEntityBase::DrawDebug(CFrameInterface* frame)
{
  if (CModel* model = GetModel()) {
    for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
      if (CAIBase* ai = ModelAI(model, i)) {
        ai->DrawDebug(this, frame);
      }
    }
  }
  CLayerPart::DrawDebug(frame);
}

// True only when each AI of the model and the base class agree; a model without AIs leaves the
// answer to the base class. The calls stand to the left of the &&, so the rest are still asked
// after one has refused.
bool CEntityBase::AllAIsAgree(CLayerPart* mover, CSegment2D* collision)
{
  bool agree = true;
  if (CModel* model = GetModel()) {
    for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
      if (CAIBase* ai = ModelAI(model, i)) {
        agree = ai->AllowCollision(this, mover, collision) && agree;
      }
    }
  }
  return CLayerPart::AllAIsAgree(mover, collision) && agree;
}

// One yes is enough here, from an AI of the model or from the base class. As in AllAIsAgree, the
// order of the operands makes sure that nobody is skipped once the answer is known.
bool CEntityBase::AnyAIAgrees(CLayerPart* mover, CSegment2D* collision)
{
  bool any = false;
  if (CModel* model = GetModel()) {
    for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
      if (CAIBase* ai = ModelAI(model, i)) {
        any = ai->LetPassThrough(this, mover, collision) || any;
      }
    }
  }
  return CLayerPart::AnyAIAgrees(mover, collision) || any;
}

void CEntityBase::NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                            float firstContact)
{
  if (CModel* model = GetModel()) {
    for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
      if (CAIBase* ai = ModelAI(model, i)) {
        ai->OnCollide(this, other, contactPoint, contactNormal, firstContact);
      }
    }
  }
  CLayerPart::NotifyAIs(other, contactPoint, contactNormal, firstContact);
}

// The base class searches first, so what it finds wins over an AI of the same kind on the model.
// Among the model's activities the first match in their order is taken, and askByMessage plays no
// part in that search.
CAIBase* CEntityBase::FindAI(const CClassInfo* classInfo, bool askByMessage)
{
  if (CAIBase* found = CLayerPart::FindAI(classInfo, askByMessage)) {
    return found;
  }
  CModel* model = GetModel();
  if (model == nullptr) {
    return nullptr;
  }
  for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
    CAIBase* ai = ModelAI(model, i);
    if (ai != nullptr && ai->IsKindOf(classInfo)) {
      return ai;
    }
  }
  return nullptr;
}

bool CEntityBase::HasAnyAI() const
{
  if (GetAICount() > 0) {
    return true;
  }
  CModel* model = GetModel();
  return model != nullptr && model->GetActivityCount() > 0;
}

// --- Bounds and hit tests ---

bool CEntityBase::GetBounds(CRect& bounds, int kind, int)
{
  // Kinds 0 to 2 cover the images shown now: 0 takes them all, 1 only those rendered on the ground
  // and 2 only the others.
  switch (kind) {
  case 0:
  case 1:
  case 2:
    return GetDrawnBounds(bounds, kind);
  case ShapeKindShape:
  case ShapeKindCentre: {
    CModel* model = GetModel();
    if (model == nullptr) {
      return false;
    }
    if (kind == ShapeKindShape) {
      model->GetBoundsPolygon().GetBoundsAt(SFloatPair{m_x, m_y}, bounds);
      return true;
    }
    SFloatPair centroid{0.0f, 0.0f};
    model->GetBoundsPolygon().GetCentroid(centroid);
    const int x = RoundToNearest(m_x + centroid.x);
    const int y = RoundToNearest(m_y + centroid.y);
    // The centre is given as a rectangle of one pixel: a centre at (10.4, 20.6) on the map becomes
    // left 10, top 21, right 11, bottom 22.
    bounds = CRect(x, y, x + 1, y + 1);
    return true;
  }
  case ShapeKindFullBounds:
    return GetFullBounds(bounds);
  default:
    return false;
  }
}

// Unites the images shown now, without editor sequences, and lets the children widen the result.
// The answer says whether the entity itself had an image with pixels of the asked kind; children
// do not change it.
bool CEntityBase::GetDrawnBounds(CRect& bounds, int kind)
{
  bounds = CRect(kNoBound, kNoBound, -kNoBound, -kNoBound);
  bool contributed = false;
  ForEachShownImage(false, [&](const CRotationSequence& sequence, const CFrame& image, const CRect& placed) {
    if ((kind == 1 && !sequence.IsRenderedOnGround()) || (kind == 2 && sequence.IsRenderedOnGround())) {
      return;
    }
    if (image.GetPixelData() == nullptr) {
      return;
    }
    Unite(bounds, placed);
    contributed = true;
  });
  GetBoundsOfChildren(bounds, kind, 0);
  return contributed;
}

// Unites the bounds of all sequences and the shape of the model, and the same for each
// also-rendered model, whether shown at the moment or not. The result therefore holds while the
// picture animates or the sequence changes, which suits a cache. SetModel, SetPosition and the two
// height setters clear that cache.
bool CEntityBase::GetFullBounds(CRect& bounds)
{
  // Equal left and right edges mark an empty cache, so bounds without any width are worked out
  // again at each call.
  if (m_cachedBounds.left != m_cachedBounds.right) {
    bounds = m_cachedBounds;
    return true;
  }
  CModel* model = GetModel();
  if (model == nullptr) {
    return false;
  }
  bounds = CRect(kNoBound, kNoBound, -kNoBound, -kNoBound);
  const SPosition point{m_xInt, m_yInt, m_heightInt};
  CModelTable& table = ModelTable();
  for (int models = 0; model != nullptr && models <= table.GetEntryCount(); ++models) {
    for (std::uint32_t i = 0; i < model->GetSequenceCount(); ++i) {
      if (const CRotationSequence* sequence = model->GetSequence(i)) {
        Unite(bounds, Moved(sequence->GetBounds(), PlaceImage(*sequence, point)));
      }
    }
    CRect shape;
    model->GetBoundsPolygon().GetBoundsAt(SFloatPair{m_x, m_y}, shape);
    Unite(bounds, shape);
    model = model->GetAlsoRender() != 0 ? table.GetModel(model->GetAlsoRender()) : nullptr;
  }
  GetBoundsOfChildren(bounds, ShapeKindFullBounds, 0);
  m_cachedBounds = bounds;
  return true;
}

bool CEntityBase::HitTest(int x, int y, int kind)
{
  if (kind >= 0 && kind <= 2) {
    return HitTestDrawn(x, y, kind);
  }
  if (kind != ShapeKindShape) {
    return false;
  }
  // The polygon is kept relative to the entity, so the map point is moved into its terms: for an
  // entity at (100, 50), the point (103, 48) is tested as (3, -2).
  CModel* model = GetModel();
  return model != nullptr &&
         model->GetBoundsPolygon().ContainsPoint(static_cast<float>(x) - m_x, static_cast<float>(y) - m_y);
}

bool CEntityBase::HitTestDrawn(int x, int y, int kind)
{
  // Kept for the run: a hit test allocates nothing once they have grown.
  static CSortedPartList s_groundItems;
  static CSortedPartList s_sortedItems;
  // The lists are shared by all calls and still hold the items of the last test, so they are
  // emptied first. For the same reason one hit test must not start while another is drawing into
  // them.
  s_groundItems.RemoveAll();
  s_sortedItems.RemoveAll();
  // A clip of one pixel lets through only the images whose rectangle covers the point, and the
  // items filed for them then answer for their pixels. Draw flags of 0 mean that an entity which
  // is not both visible and active is never hit.
  Draw(&s_groundItems, &s_sortedItems, CRect(x, y, x + 1, y + 1), 0, nullptr);
  if (kind != 1) {
    for (int i = static_cast<int>(s_sortedItems.GetCount()) - 1; i >= 0; --i) {
      if (s_sortedItems.GetAt(static_cast<std::uint32_t>(i))->HitTest(x, y)) {
        return true;
      }
    }
  }
  if (kind != 2) {
    for (int i = static_cast<int>(s_groundItems.GetCount()) - 1; i >= 0; --i) {
      if (s_groundItems.GetAt(static_cast<std::uint32_t>(i))->HitTest(x, y)) {
        return true;
      }
    }
  }
  return false;
}

// --- Drawing ---

void CEntityBase::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
                       int* extra)
{
  DrawModel(GetModel(), m_sequenceIndex, groundList, sortedList, clip, flags, extra, 0);
}

// Files the entity's images, then the items of its render effects, then its children, all into the
// same two lists. An entity that is not both visible and active files none of these and answers
// false, unless the low byte of the draw flags is set, which marks an editor draw. The model's
// sorting y is added to the depth bias of the images.
bool CEntityBase::DrawModel(CModel* model, int sequenceIndex, CSortedPartList* groundList, CSortedPartList* sortedList,
                            const CRect& clip, int drawFlags, const int* offset, int depthBias)
{
  // The images are built from this copy, so a change to the stationary bit further down reaches
  // them at the next draw.
  const std::uint32_t flags = GetFlags();
  const bool visible = (flags & (LayerPartVisible | LayerPartActive)) == (LayerPartVisible | LayerPartActive);
  if (!visible && (drawFlags & 0xFF) == 0) {
    return false;
  }
  if (model != nullptr) {
    depthBias += model->GetSortingY();
  }
  SPosition point{m_xInt, m_yInt, m_heightInt};
  // An offset, when there is one, points to three integers: x, y and height.
  if (offset != nullptr) {
    point = SPosition{point.x + offset[0], point.y + offset[1], point.height + offset[2]};
  }
  // The items name the root of the part's tree as their owner, so picking the image of a child
  // answers the root. Without an entity at the root they have no owner.
  auto* drawn = PersistentCast<CEntityBase>(GetRoot());
  const bool autoAnimated = BuildDrawItems(
      groundList, sortedList, clip, model, sequenceIndex, drawn, GetCurrentFrameIndex(), GetFacing(), point, depthBias,
      visible, (flags & LayerPartPlacementOutOfDate) != 0, (flags & LayerPartStationary) != 0, GetOpacity(),
      static_cast<std::uint32_t>(drawFlags), m_ownBlitter);
  // A plain entity never changes its picture; an animated one stops being
  // cacheable in the ground once it shows an "Auto-Animate" sequence.
  const bool animated = IsAnimated();
  if (autoAnimated && animated) {
    ClearFlags(LayerPartStationary);
  }
  // Doing this at every draw does not refresh the ground every time, because SetFlags refreshes
  // only when the flag word really changes.
  if (!animated) {
    SetFlags(LayerPartStationary);
  }
  const SDrawOffset effectOffset = offset != nullptr ? SDrawOffset{offset[0], offset[1], offset[2]} : SDrawOffset{};
  // The Find functions of this class answer none, so the body runs only for a derived class that
  // overrides them.
  for (CRenderEffect* effect = FindFirstRenderEffect(nullptr); effect != nullptr;
       effect = FindNextRenderEffect(effect, nullptr)) {
    effect->AddDrawItems(*this, groundList, sortedList, clip, static_cast<std::uint32_t>(drawFlags), effectOffset);
  }
  // The children get this part's full position as their offset, its own offset included, so places
  // add up down the tree: a child entity at (5, 0) handed the offset (100, 50) is drawn at (105,
  // 50).
  int childOffset[3] = {point.x, point.y, point.height};
  CLayerPart::Draw(groundList, sortedList, clip, drawFlags, childOffset);
  return true;
}

void CEntityBase::ResetDrawItemPool()
{
  CFrameDrawItemPool::Get().Reset();
}

namespace
{

// The comparisons are strict, so rectangles that only touch, such as 0 to 10 and 10 to 20, do not
// overlap, and an empty rectangle overlaps nothing.
bool Overlaps(const CRect& a, const CRect& b)
{
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// What the strips of one image have in common. BuildDrawItems fills it once per image, and
// AddStripItems copies it into each item.
struct SItemSettings {
  CEntityBase* entity;
  CBlitter* blitter;
  SIntPair position;
  int pointY;
  int depthBias;
  float opacity;
  bool hiddenPart;
  bool perFrame;
  bool shadow;
};

// The strips of one frame, each an item with its own depth key; a strip
// that sorts deeper than its neighbour is linked to it, so the layer can
// keep the two in order.
void AddStripItems(CSortedPartList* list, const CRotationSequence& sequence, CFrameInterface* image, int frameIndex,
                   int ordinal, const SItemSettings& settings)
{
  CFrameDrawItemPool& pool = CFrameDrawItemPool::Get();
  const std::uint32_t strips = sequence.GetStripCount();
  CFrameDrawItem* previous = nullptr;
  for (std::uint32_t strip = 0; strip < strips; ++strip) {
    CRect bounds;
    // A strip without bounds files no item. Forgetting the previous one keeps the next strip from
    // being linked back across the gap.
    if (!sequence.GetCutBounds(static_cast<std::uint32_t>(frameIndex), strip, bounds)) {
      previous = nullptr;
      continue;
    }
    CFrameDrawItem* item = pool.Take();
    item->SetOwner(settings.entity);
    item->SetImage(image, bounds);
    item->SetBlitter(settings.blitter);
    item->SetPosition(settings.position.x, settings.position.y);
    const int offset = sequence.GetStripSortingOffset(strip);
    // The factor 8 leaves room for the ordinal below one step in y. With strip offset 4, point y
    // 200 and bias -10, the sum 194 gives 1552, and the third image filed (ordinal 2) gets 1554.
    // Ordinals 0 to 7 stay below the next step, 1560.
    item->SetDepthKey(ordinal + (offset + settings.pointY + settings.depthBias) * 8);
    // With offsets 10 and 4, strip 1 is linked back to strip 0, whose key is (10 - 4) * 8 = 48
    // higher.
    if (previous != nullptr && offset < sequence.GetStripSortingOffset(strip - 1)) {
      item->SetPartner(previous, DrawItemPartnerPrevious);
    }
    if (strip + 1 < strips && sequence.GetStripSortingOffset(strip + 1) > offset) {
      item->SetPartner(pool.PeekNext(), DrawItemPartnerNext);
    }
    item->SetEffects(!settings.shadow);
    item->SetShadow(settings.shadow);
    item->SetOpacity(settings.opacity);
    item->SetHiddenPart(settings.hiddenPart);
    item->SetPerFrame(settings.perFrame);
    if (list != nullptr) {
      list->Add(item);
    }
    previous = item;
  }
}

} // namespace

// Files the items of one model and of the models rendered with it. What to draw comes in as
// arguments and is not read from the entity, which serves only as the owner of the items and as a
// number for the choice of frame. The answer is true when an auto-animated sequence was filed as
// changing per frame, and DrawModel then takes the stationary bit from an animated entity.
bool CEntityBase::BuildDrawItems(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip,
                                 CModel* model, int sequenceIndex, CEntityBase* entity, int frameNumber, float facing,
                                 const SPosition& point, int depthBias, bool visible, bool placementOutOfDate,
                                 bool stationary, float opacity, std::uint32_t drawFlags, CBlitter* ownBlitter)
{
  const bool editor = (drawFlags & 0xFF) != 0;
  bool autoAnimated = false;
  // Counts the images filed over all models; those skipped or clipped do not count. At equal depth
  // it puts later sequences over earlier ones, since smaller keys draw first.
  int ordinal = 0;
  CModelTable& table = GetModelTable();
  std::uint32_t index = static_cast<std::uint32_t>(sequenceIndex);
  // Both walks are bounded: data may link sequences or models in a circle.
  for (int models = 0; model != nullptr && models <= table.GetEntryCount(); ++models) {
    CRotationSequence* sequence = model->GetSequenceForDrawing(index, editor);
    for (std::uint32_t steps = 0; sequence != nullptr && steps <= model->GetSequenceCount();
         ++steps, sequence = model->GetLinkedSequence(sequence, editor)) {
      const int frameIndex = sequence->GetFrameIndex(static_cast<std::uint32_t>(frameNumber), facing,
                                                     reinterpret_cast<std::uintptr_t>(entity));
      if (frameIndex < 0 || static_cast<std::uint32_t>(frameIndex) >= sequence->GetFrameCount()) {
        continue;
      }
      CFrame* image = sequence->GetFrame(static_cast<std::uint32_t>(frameIndex));
      if (image == nullptr) {
        continue;
      }
      const SIntPair position = PlaceImage(*sequence, point);
      CRect bounds;
      image->GetBounds(bounds);
      // Tested for the whole image before its strips are made, so an image outside the clip takes
      // no items from the pool.
      if (!Overlaps(Moved(bounds, position), clip)) {
        continue;
      }
      SItemSettings settings{};
      settings.entity = entity;
      // The own blitter replaces only the one with index 0; a sequence that asks for another
      // blitter keeps it.
      settings.blitter =
          ownBlitter != nullptr && sequence->GetBlitterIndex() == 0 ? ownBlitter : sequence->GetBlitter();
      settings.position = position;
      settings.pointY = point.y;
      settings.depthBias = depthBias;
      // Only an editor draw gets here with an entity that is not visible, because DrawModel turns
      // it away otherwise; it is then shown at half strength whatever its own opacity.
      settings.opacity = editor && !visible ? 0.5f : opacity;
      settings.hiddenPart = editor && placementOutOfDate;
      settings.shadow = sequence->IsShadow();
      // A sequence of one frame is still whatever the flags and the opacity say. A longer one is
      // still only when the part is stationary, the sequence does not animate by itself and the
      // opacity is full, so at 0.5 it is filed per frame.
      const bool still =
          (stationary && !sequence->IsAutoAnimated() && settings.opacity >= 1.0f) || sequence->GetFrameCount() < 2;
      settings.perFrame = !still || placementOutOfDate;
      if (settings.perFrame && sequence->IsAutoAnimated()) {
        autoAnimated = true;
      }
      AddStripItems(sequence->IsRenderedOnGround() ? groundList : sortedList, *sequence, image, frameIndex, ordinal,
                    settings);
      ++ordinal;
    }
    model = model->GetAlsoRender() != 0 ? table.GetModel(model->GetAlsoRender()) : nullptr;
    if (model != nullptr) {
      // The index used so far belongs to the model before, so each further model starts at its own
      // default sequence.
      index = static_cast<std::uint32_t>(model->FindSequence(model->GetDefaultSequenceName()));
    }
  }
  return autoAnimated;
}

// --- Render effects: a plain entity keeps none ---

CRenderEffect* CEntityBase::FindFirstRenderEffect(const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindLastRenderEffect(const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindNextRenderEffect(const CRenderEffect*, const CClassInfo*) const
{
  return nullptr;
}

CRenderEffect* CEntityBase::FindPrevRenderEffect(const CRenderEffect*, const CClassInfo*) const
{
  return nullptr;
}

// --- Network ---

CNetMessage& CEntityBase::GetCreateMessage()
{
  // Being static, the message keeps one address, and so RegisterNetMessage and WriteNetState name
  // the same object.
  static CEntityCreateMessage message;
  return message;
}

void CEntityBase::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

// The order and the widths have to match ReadNetState, which starts at the flags, after any
// message type. Model, x, y and height go out as 16 bits, so they survive only from -32768 to
// 32767: -5 is written as 65531 and becomes -5 again through the signed cast on reading. The
// sequence follows as one byte, and only for a model with more than one.
bool CEntityBase::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  WriteNetFlags(packet);
  packet.WriteShort(static_cast<std::uint16_t>(m_modelIndex));
  packet.WriteShort(static_cast<std::uint16_t>(m_xInt));
  packet.WriteShort(static_cast<std::uint16_t>(m_yInt));
  packet.WriteShort(static_cast<std::uint16_t>(m_heightInt));
  CModel* model = GetModel();
  if (model != nullptr && model->GetSequenceCount() > 1) {
    packet.WriteByte(static_cast<std::uint8_t>(m_sequenceIndex));
  }
  return true;
}

// Applies each value as soon as it is read, so after an answer of false the entity may be partly
// changed and should not be used as if complete.
bool CEntityBase::ReadNetState(CNetPacket& packet)
{
  std::uint16_t model = 0;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t height = 0;
  if (!ReadNetFlags(packet) || !packet.ReadShort(model)) {
    return false;
  }
  // The model comes before the sequence because SetModel resets the sequence, and because the
  // model decides whether a sequence byte follows at all.
  SetModel(static_cast<std::int16_t>(model));
  if (!packet.ReadShort(x) || !packet.ReadShort(y)) {
    return false;
  }
  SetPosition(static_cast<float>(static_cast<std::int16_t>(x)), static_cast<float>(static_cast<std::int16_t>(y)));
  if (!packet.ReadShort(height)) {
    return false;
  }
  SetRenderingHeight(static_cast<std::int16_t>(height));
  CModel* shown = GetModel();
  // The same condition as in WriteNetState. Both sides need the same number of sequences for this
  // model, or the reader takes a byte too many or too few.
  if (shown != nullptr && shown->GetSequenceCount() > 1) {
    std::uint8_t sequence = 0;
    if (!packet.ReadByte(sequence)) {
      return false;
    }
    SetSequenceIndex(sequence);
  }
  return true;
}

// Makes an entity for a model by cloning the model's default entity or, when it has none, by
// creating an object of the given class. An index outside the table is taken as entry 0. The
// answer is null when neither way gives a CEntityBase; otherwise the caller receives the new
// object.
CLayerPart* CreateEntityFromModel(int modelIndex, const CClassInfo* classInfo, CLayerPart* creator)
{
  CModelTable& table = GetModelTable();
  if (modelIndex < 0 || modelIndex >= table.GetEntryCount()) {
    modelIndex = 0;
  }
  CModel* model = table.GetModel(modelIndex);
  CPersistentObject* object = nullptr;
  if (model != nullptr && model->GetDefaultEntity() != nullptr) {
    object = model->GetDefaultEntity()->Clone();
  } else if (classInfo != nullptr) {
    object = classInfo->Create();
    if (object != nullptr) {
      object->ResetProperties();
    }
  }
  auto* entity = PersistentCast<CEntityBase>(object);
  if (entity == nullptr) {
    // An object of another class is of no use here and is deleted; for a null pointer the delete
    // does nothing.
    delete object;
    return nullptr;
  }
  // The facing the new entity came with is read before the model is set and put back after it, so
  // the change of model cannot alter it.
  const float facing = entity->GetFacing();
  entity->SetModel(modelIndex);
  entity->SetFacingAngle(facing);
  entity->SetSequenceIndex(model != nullptr ? model->FindSequence(model->GetDefaultSequenceName()) : -1);
  // -1 is left when there is no model or its default sequence is not found; the entity then starts
  // at sequence 0.
  if (entity->GetCurrentSequenceIndex() == -1) {
    entity->SetSequenceIndex(0);
  }
  entity->SetCreatedBy(creator);
  return entity;
}

// A plain entity has no motion to report. The segment is still given a value, so a caller that
// ignores the answer does not read an old one.
bool CEntityBase::GetMotion(CSegment2D& motion)
{
  motion = CSegment2D(0, false);
  return false;
}

// A plain entity takes no velocity from a collision, so the hit is ignored.
void CEntityBase::ApplyCollisionVelocity(const CSweepHit&) {}
