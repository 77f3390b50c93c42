/*
 * Implements the common base of everything placed on a layer: a tree of parts, each owning child
 * parts and an array of AIs. The update, draw and message passes run a part's own AIs where they
 * apply and then mostly descend to its children. Objects that die or finish during a step are only
 * marked, and the update removes them once its loops are over. One flag word holds state,
 * categories and the deletion mark, and changes made through the flag setters are reported to the
 * save data. Parts aim at one another through a listener link, so a target's end clears the
 * reference. Centres, bearings and range tests are all measured from the root of the tree.
 */
#include "kernel/LayerPart.h"

#include "core/FastMath.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "graphics/Polygon2D.h"
#include "kernel/AIBase.h"
#include "kernel/Broadcaster.h"
#include "kernel/CategoryList.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPartAI.h"
#include "kernel/map/ChildList.h"
#include "kernel/map/ConeQuery.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/MessageTypeRegistry.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "net/NetPacket.h"
#include "sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

IMPLEMENT_PERSISTENT_ABSTRACT(CLayerPart, 22.0f, CPersistentObject)

namespace
{
constexpr std::uint32_t kConstructedFlags =
    LayerPartVisible | LayerPartCollideable | LayerPartStationary | LayerPartActive | LayerPartConstructed;

// Registered with the layer part class, so the AIs can compare ids.
const std::uint32_t kAIBeingDeactivatedType = CMessageTypeRegistry::GetTypeId("AI Being Deactivated");
const std::uint32_t kAIDoneType = CMessageTypeRegistry::GetTypeId("AI Done");

// Truncation toward zero that stays defined for radii read from data.
std::int32_t TruncateToInt(float value)
{
  constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
  // The comparison is negated so that NaN lands here too and becomes 0. Any real value at or below
  // the negative limit becomes the smallest integer.
  if (!(value > -kLimit)) {
    return value != value ? 0 : std::numeric_limits<std::int32_t>::min();
  }
  if (value >= kLimit) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

// A radius read from data may reach past the integer range around a centre.
std::int32_t ClampToInt(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// With the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// The truncation that follows then only has to handle NaN and values out of range.
std::int32_t RoundToInt(float value)
{
  return TruncateToInt(std::nearbyint(value));
}

bool IsTargetGoneNotice(const char* text)
{
  return text != nullptr && (CompareNoCase(text, "Died") == 0 || CompareNoCase(text, "Delete") == 0 ||
                             CompareNoCase(text, "Leaving Scope") == 0);
}

// Adds or takes off one turn at most, so the input must lie between minus one turn and two turns.
// For example, -0.5 becomes about 5.78.
float WrapOnceIntoFullTurn(float angle)
{
  if (angle < 0.0f) {
    return angle + kFastTwoPi;
  }
  if (angle >= kFastTwoPi) {
    return angle - kFastTwoPi;
  }
  return angle;
}

// The result lies between minus and plus half a turn only if the input is at most one and a half
// turns either way. For example, 5.0 becomes about -1.28.
float WrapOnceIntoHalfTurns(float angle)
{
  if (angle > kFastPi) {
    angle -= kFastTwoPi;
  }
  if (angle < -kFastPi) {
    angle += kFastTwoPi;
  }
  return angle;
}
} // namespace

// Each Bit entry and the category list share the word m_flags, so a new flag must not overlap a
// bit that is already used by either. The setters named here write that word directly, without the
// activation and save-data steps of SetFlags.
void CLayerPart::DeclareProperties(CPropertyBuilder<CLayerPart>& p)
{
  p.CharString("Name", &CLayerPart::m_name, nullptr).Setter(&CLayerPart::SetName);
  p.Object("Child List", &CLayerPart::m_childList, CChildList::GetStaticClassInfo());
  p.Bit("Visible", &CLayerPart::m_flags, LayerPartVisible, 1);
  p.Bit("Collideable", &CLayerPart::m_flags, LayerPartCollideable, 1)
      .AlternateName("Is Collidable")
      .Setter(&CLayerPart::SetCollideableFromFile);
  p.Bit("Half Height", &CLayerPart::m_flags, LayerPartHalfHeight, 0).Setter(&CLayerPart::SetHalfHeightFromFile);
  p.Bit("Full Height", &CLayerPart::m_flags, LayerPartFullHeight, 1).Setter(&CLayerPart::SetFullHeightFromFile);
  p.Bit("Tries To Collide", &CLayerPart::m_flags, LayerPartTriesToCollide, 0).AlternateName("Trys To Collide");
  p.Bit("Debug/Has Hit Points", &CLayerPart::m_flags, LayerPartHasHitPoints, 0);
  p.Bit("Debug/Stationary", &CLayerPart::m_flags, LayerPartStationary, 1);
  p.Bit("Active", &CLayerPart::m_flags, LayerPartActive, 1);
  p.Bit("Debug/Is Temporarily Excluded", &CLayerPart::m_flags, LayerPartTemporarilyExcluded, 0);
  p.Bit("Debug/Is Marked For Deletion", &CLayerPart::m_flags, LayerPartMarkedForDeletion, 0);
  p.Bit("Occludes Sound", &CLayerPart::m_flags, LayerPartOccludesSound, 0);
  p.Object("AI", &CLayerPart::m_legacyAI, CLayerPartAI::GetStaticClassInfo());
  // AIArrayDescriptor finds this entry by the name "Activity", so the name here and the one in
  // that lookup have to change together.
  p.Array("Activity/Activity", &CLayerPart::m_ais, ObjectElement("Activity", CAIBase::GetStaticClassInfo()), nullptr,
          true);
  p.Flags("Categories/Category", &CLayerPart::m_flags, &GetCategoryList());
  p.ObjectRef("Debug/Current Target", &CLayerPart::m_currentTarget, CLayerPart::GetStaticClassInfo());
  p.FloatPoint("Targeting Point", &CLayerPart::m_targetingPoint, {0.0f, 0.0f});
  p.Object("Debug/Broadcaster", &CLayerPart::m_broadcaster, CBroadcaster::GetStaticClassInfo());
}

std::uint32_t CLayerPart::GetAIBeingDeactivatedType()
{
  return kAIBeingDeactivatedType;
}

std::uint32_t CLayerPart::GetAIDoneType()
{
  return kAIDoneType;
}

CLayerPart::CLayerPart() : m_flags(kConstructedFlags) {}

CLayerPart::~CLayerPart()
{
  // The broadcast comes first, while the name, children and AIs still exist for a listener that
  // looks at them. Parts aiming at this one drop their reference on "Delete".
  Broadcast("Delete");
  // Takes this part off its target's listener list. Otherwise the target would later broadcast to
  // a deleted part.
  SetCurrentTarget(nullptr);
  m_childList.Reset();
  m_name.Set(nullptr);
  m_legacyAI.Reset();
  // The AI array and the broadcaster go with the fields.
}

// --- Persistence hooks ---

void CLayerPart::ResetProperties()
{
  CPartNameIndex::NoteRenamed();
  // The target must be left before the reset overwrites m_currentTarget. After that nothing would
  // tell which part still lists this one as a listener.
  SetCurrentTarget(nullptr);
  DropOwnedBeforeReset();
  // The listeners are links of the running game, not data: a reset must not
  // leave parts that listen to this one unaware of its later deletion.
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::ResetProperties();
  m_broadcaster.Reset(listeners);
}

// Covers only this part's own AIs and does not descend to the children.
void CLayerPart::AfterGameLoad()
{
  for (std::uint32_t i = 0; i < GetAICount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->AfterOwnerLoad(this);
    }
  }
}

void CLayerPart::CopyPropertiesFrom(const CPersistentObject& other)
{
  CPartNameIndex::NoteRenamed();
  SetCurrentTarget(nullptr);
  DropOwnedBeforeReset();
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::CopyPropertiesFrom(other);
  // Puts this part's own listeners back in place of whatever the copy left in the field. Those who
  // listen to the source did not ask to hear from this part.
  m_broadcaster.Reset(listeners);
  // The copy aims at the same target, so it must hear of its end as well.
  auto* copiedTarget = dynamic_cast<CLayerPart*>(m_currentTarget.GetObject());
  // The copied reference is emptied first, because SetCurrentTarget would take it for an old
  // target and try to leave a listener list that this part never joined through it.
  m_currentTarget.Set(nullptr);
  SetCurrentTarget(copiedTarget);
}

void CLayerPart::DropOwnedBeforeReset()
{
  // The reset replaces the AIs and children anyway; deleting them while the
  // listener list is still in place lets those that listen to this part
  // leave it, instead of staying listed after they are gone.
  DeleteAllAIs();
  m_legacyAI.Reset();
  m_childList.Reset();
}

void CLayerPart::SetCollideableFromFile(std::int32_t value)
{
  m_flags = value != 0 ? (m_flags | LayerPartCollideable) : (m_flags & ~LayerPartCollideable);
}

// Half and full height exclude each other: turning one on turns the other off, while turning one
// off leaves the other as it was. If a file sets both to 1, the one read last wins, and if it sets
// both to 0, neither remains.
void CLayerPart::SetHalfHeightFromFile(std::int32_t value)
{
  m_flags = value != 0 ? ((m_flags | LayerPartHalfHeight) & ~LayerPartFullHeight) : (m_flags & ~LayerPartHalfHeight);
}

void CLayerPart::SetFullHeightFromFile(std::int32_t value)
{
  m_flags = value != 0 ? ((m_flags | LayerPartFullHeight) & ~LayerPartHalfHeight) : (m_flags & ~LayerPartFullHeight);
}

// --- Notifications and listeners ---

void CLayerPart::Notify(CPersistentObject* sender, const char* text)
{
  CLayerPart* target = m_currentTarget.Get();
  // Only a notice from the current target that says it is gone is dealt with here. The rest,
  // including the same words from another sender, goes to the base class.
  if (target == nullptr || sender != static_cast<CPersistentObject*>(target) || !IsTargetGoneNotice(text)) {
    CPersistentObject::Notify(sender, text);
    return;
  }
  // A target being deleted is left alone: its listener list goes with it.
  if (CompareNoCase(text, "Delete") != 0) {
    // This usually runs inside the target's own Broadcast, for example on "Died". RemoveListener
    // then passes on that the list is being walked.
    LeaveTarget(target);
  }
  // The reference is cleared directly, since SetCurrentTarget would call LeaveTarget once more,
  // even on a target that is being deleted.
  m_currentTarget.Set(nullptr);
}

void CLayerPart::AddListener(CPersistentObject* listener)
{
  CBroadcaster::AddListenerTo(m_broadcaster, listener);
}

void CLayerPart::RemoveListener(CPersistentObject* listener)
{
  // The last argument says whether a broadcast of this part is under way, as a listener may leave
  // from within its own Notify.
  CBroadcaster::RemoveListenerFrom(m_broadcaster, listener, m_broadcasting != 0);
}

void CLayerPart::Broadcast(const char* text)
{
  CBroadcaster* broadcaster = m_broadcaster.Get();
  if (broadcaster == nullptr) {
    return;
  }
  // A counter rather than a flag, because a listener may cause another broadcast of the same part.
  // In a nested call the count goes 1, 2, 1, 0, and only the outermost call may drop an emptied
  // broadcaster, so the outer loop never loses the list it walks. The part itself must outlive the
  // call, since its fields are used afterwards.
  ++m_broadcasting;
  broadcaster->Broadcast(this, text);
  --m_broadcasting;
  if (m_broadcasting == 0 && broadcaster->GetCount() == 0) {
    m_broadcaster.Reset();
  }
}

CBroadcaster* CLayerPart::GetBroadcaster() const
{
  return m_broadcaster.Get();
}

CLayerPart* CLayerPart::GetCurrentTarget() const
{
  return m_currentTarget.Get();
}

// Keeps joining and leaving paired: the old target's list is left before the new one is joined.
// Setting the same target again leaves and rejoins. Null just drops the target.
void CLayerPart::SetCurrentTarget(CLayerPart* target)
{
  if (CLayerPart* old = m_currentTarget.Get()) {
    LeaveTarget(old);
  }
  m_currentTarget.Set(target);
  if (target != nullptr) {
    target->AddListener(this);
  }
}

void CLayerPart::LeaveTarget(CLayerPart* target)
{
  target->RemoveListener(this);
}

// --- Life ---

CGameContext* CLayerPart::GetGameContext() const
{
  return m_layer != nullptr ? m_layer->GetGameContext() : nullptr;
}

// Does not delete the part. Listeners hear "Died" first, then the game is told, and the mark set
// last lets the parent's DeleteMarkedChildren remove it, normally at the end of the parent's
// Update. Callers can therefore still use the part after this returns.
void CLayerPart::Die()
{
  Broadcast("Died");
  if (CGameContext* game = GetGameContext()) {
    game->OnPartDied(this);
  }
  SetFlags(LayerPartMarkedForDeletion);
}

// Passes the layer down the tree so that children agree with their parent. A null layer is passed
// down in the same way, and GetGameContext then returns null for those parts.
void CLayerPart::SetLayer(CLayer* layer)
{
  m_layer = layer;
  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < children->GetCount(); ++i) {
    if (CLayerPart* child = children->GetChild(i)) {
      child->SetLayer(layer);
    }
  }
}

void CLayerPart::OnAddedToLayer()
{
  if (CGameContext* game = GetGameContext()) {
    game->OnPartAddedToLayer(this);
  }
}

void CLayerPart::OnRemovedFromLayer()
{
  if (CGameContext* game = GetGameContext()) {
    game->OnPartRemovedFromLayer(this);
  }
}

// --- Flags ---

void CLayerPart::SetFlags(std::uint32_t bits)
{
  const std::uint32_t old = m_flags;
  m_flags = old | bits;
  // Only a change from inactive to active starts the AIs, so setting the bit again does nothing
  // here. The new flags have to be stored before this point, because Activate tests the active bit
  // itself.
  if ((bits & LayerPartActive) != 0 && (old & LayerPartActive) == 0) {
    Activate();
  }
  if (m_flags != old) {
    // The save data gets the old word and the bits asked for, not the bits that changed. If all of
    // them were set already, it is not called.
    CLayerSaveData::OnPartFlagsChanged(this, old, bits);
  }
}

// Clearing the active bit does not call the AIs. The passes that test the bit simply skip them
// from then on.
void CLayerPart::ClearFlags(std::uint32_t bits)
{
  const std::uint32_t old = m_flags;
  m_flags = old & ~bits;
  if (m_flags != old) {
    CLayerSaveData::OnPartFlagsChanged(this, old, bits);
  }
}

bool CLayerPart::ReadNetFlags(CNetPacket& packet)
{
  std::uint32_t word = 0;
  if (!packet.ReadInt(word)) {
    return false;
  }
  // Replaces the whole word, categories included, without starting AIs or telling the save data.
  // After a failed read the flags stay as they were.
  m_flags = word;
  return true;
}

bool CLayerPart::WriteNetFlags(CNetPacket& packet) const
{
  packet.WriteInt(m_flags);
  return true;
}

// --- Children ---

CLayerPart* CLayerPart::GetRoot()
{
  // A part without a parent is its own root, so the result is never null.
  CLayerPart* part = this;
  while (part->m_parent != nullptr) {
    part = part->m_parent;
  }
  return part;
}

const CLayerPart* CLayerPart::GetRoot() const
{
  // Casting const away is harmless here, since the other overload only follows parent links and
  // changes nothing.
  return const_cast<CLayerPart*>(this)->GetRoot();
}

CChildList* CLayerPart::GetChildList() const
{
  return m_childList.Get();
}

// The list is created with the first child and deletes the children it removes through
// DeleteMarkedChildren, so the child should be a heap object that nobody else deletes. The child
// takes over this part's layer, even when that is null.
void CLayerPart::AddChild(CLayerPart* child)
{
  if (!m_childList) {
    m_childList.Reset(new CChildList);
  }
  m_childList.Get()->Add(child);
  child->m_parent = this;
  child->SetLayer(m_layer);
}

void CLayerPart::DeleteMarkedChildren()
{
  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  // Counts down so that a removal does not shift the children still to be looked at. The test
  // before the decrement also makes an empty list end at once with an unsigned index.
  for (std::uint32_t i = children->GetCount(); i-- > 0;) {
    CLayerPart* child = children->GetChild(i);
    if (child != nullptr && (child->m_flags & LayerPartMarkedForDeletion) != 0) {
      children->RemoveAndDelete(child);
    }
  }
}

// --- Passes ---
// The start and main passes take their counts once; the others re-read the
// AI count, so an AI added meanwhile runs in the same pass. Every index is
// bounded by the current count as well, so an AI that removes another, or a
// part a child, never makes a pass read past the array.

void CLayerPart::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
                      int* extra)
{
  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < children->GetCount(); ++i) {
    CLayerPart* child = children->GetChild(i);
    // Skipping a hidden child hides everything below it as well, since its own Draw is never
    // reached.
    if (child == nullptr || (child->m_flags & LayerPartVisible) == 0) {
      continue;
    }
    // Children can also come in through the "Child List" property instead of AddChild. The link is
    // filled in here because GetRoot, GetWorldPosition and GetInventory climb through it.
    if (child->m_parent == nullptr) {
      child->m_parent = this;
    }
    child->Draw(groundList, sortedList, clip, flags, extra);
  }
}

bool CLayerPart::WriteNetState(CNetPacket&, bool)
{
  return false;
}

bool CLayerPart::ReadNetState(CNetPacket&)
{
  return false;
}

void CLayerPart::DrawDebug(CFrameInterface*) {}

// Unlike Draw, this tests neither the visible nor the active bit, so hidden and inactive parts get
// their overlay calls too.
void CLayerPart::DrawOverlay(CFrameInterface* frame)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->RenderHook(this, frame);
    }
  }
  CChildList* children = GetChildList();
  for (std::uint32_t i = 0; children != nullptr && i < children->GetCount(); ++i) {
    if (CLayerPart* child = children->GetChild(i)) {
      child->DrawOverlay(frame);
    }
  }
}

// An inactive part skips only its own AIs here; its children still get the pass and judge by their
// own flag. Update, in contrast, stops at an inactive part.
void CLayerPart::PreUpdate(float step)
{
  if ((m_flags & LayerPartActive) != 0) {
    for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
      if (CAIBase* ai = GetAI(i)) {
        ai->UpdateMotion(this, step);
      }
    }
  }
  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  const std::uint32_t count = children->GetCount();
  for (std::uint32_t i = 0; i < count && i < children->GetCount(); ++i) {
    if (CLayerPart* child = children->GetChild(i)) {
      child->PreUpdate(step);
    }
  }
}

// Runs only this part's AIs; the children are not visited from here.
void CLayerPart::MidUpdate(float step)
{
  if ((m_flags & LayerPartActive) == 0) {
    return;
  }
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->MidUpdateHook(this, step);
    }
  }
}

// The children are called whether or not this part is active, and each tests its own bit. When
// SetFlags switches a parent on, the AIs of children that were already active therefore get Begin
// again.
void CLayerPart::Activate()
{
  if ((m_flags & LayerPartActive) != 0) {
    const std::uint32_t count = m_ais.GetCount();
    for (std::uint32_t i = 0; i < count && i < m_ais.GetCount(); ++i) {
      if (CAIBase* ai = GetAI(i)) {
        ai->Begin(this);
      }
    }
  }
  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  const std::uint32_t count = children->GetCount();
  for (std::uint32_t i = 0; i < count && i < children->GetCount(); ++i) {
    if (CLayerPart* child = children->GetChild(i)) {
      child->Activate();
    }
  }
}

void CLayerPart::Update(float step)
{
  // An inactive part also holds back its whole subtree and the removal of marked AIs and children,
  // which wait until it is active again.
  if ((m_flags & LayerPartActive) == 0) {
    return;
  }
  const std::uint32_t aiCount = m_ais.GetCount();
  m_inUpdate = 1;
  for (std::uint32_t i = 0; i < aiCount && i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->Update(this, step);
    }
  }
  m_inUpdate = 0;
  // Marked AIs go only after the loop, so an AI can end itself during its own Update without being
  // deleted while its code still runs.
  DeleteMarkedAIs();

  CChildList* children = GetChildList();
  if (children == nullptr) {
    return;
  }
  const std::uint32_t childCount = children->GetCount();
  for (std::uint32_t i = 0; i < childCount && i < children->GetCount(); ++i) {
    CLayerPart* child = children->GetChild(i);
    if (child == nullptr) {
      continue;
    }
    if (child->m_parent == nullptr) {
      child->m_parent = this;
    }
    child->Update(step);
  }
  // Comes after all children have been updated, for the same reason: a child that dies in its
  // Update stays a valid object until the loop is over.
  DeleteMarkedChildren();
}

// Climbs the parents until an override supplies an inventory. A root that relies on this version
// gives null, so callers must allow for that.
CInventory* CLayerPart::GetInventory()
{
  return m_parent != nullptr ? m_parent->GetInventory() : nullptr;
}

bool CLayerPart::GetBounds(CRect&, int, int)
{
  return false;
}

bool CLayerPart::HitTest(int, int, int)
{
  return false;
}

void CLayerPart::SetPosition(float, float) {}

// Adds up the positions along the parent chain, with no rotation or scale. A child at (10, 5) in a
// parent at (100, 200) is at (110, 205) if that parent is the root.
void CLayerPart::GetWorldPosition(SFloatPair& position) const
{
  GetPosition(position);
  for (const CLayerPart* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
    SFloatPair offset;
    ancestor->GetPosition(offset);
    position.x += offset.x;
    position.y += offset.y;
  }
}

void CLayerPart::GetPosition(SFloatPair& position) const
{
  position = {0.0f, 0.0f};
}

// Stores nothing for this part and only hands the next higher value down. Called with 100, the
// children get 101, and those that use this version pass 102 to theirs.
void CLayerPart::SetSortingY(int sortingY)
{
  CChildList* children = GetChildList();
  for (std::uint32_t i = 0; children != nullptr && i < children->GetCount(); ++i) {
    if (CLayerPart* child = children->GetChild(i)) {
      child->SetSortingY(sortingY + 1);
    }
  }
}

// --- Messages and AIs ---

bool CLayerPart::HandleMessage(CAIMessage& message)
{
  bool handled = false;
  // Only the AIs present when the message arrives hear it: an AI that ends
  // on it may put others back, and they must not take the same message as
  // their own (a restored series would advance on it).
  const std::uint32_t count = m_ais.GetCount();
  for (std::uint32_t i = 0; i < count && i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      // The call stands before the || so that each AI hears the message even after another has
      // handled it. Swapping the two sides would stop at the first that does.
      handled = ai->HandleMessage(this, message) || handled;
    }
  }
  CChildList* children = GetChildList();
  for (std::uint32_t i = 0; children != nullptr && i < children->GetCount(); ++i) {
    CLayerPart* child = children->GetChild(i);
    // Hidden children and everything below them do not hear messages, though the hidden part's own
    // AIs do when it is called directly.
    if (child != nullptr && (child->m_flags & LayerPartVisible) != 0) {
      handled = child->HandleMessage(message) || handled;
    }
  }
  return handled;
}

// Returns the first match in array order and passes over AIs that are about to be deleted. With
// askByMessage, an AI of another class may answer for one it knows of. That question is put before
// the next AI's class is tested, so an earlier answer beats a later direct match.
CAIBase* CLayerPart::FindAI(const CClassInfo* classInfo, bool askByMessage)
{
  const std::uint32_t count = m_ais.GetCount();
  for (std::uint32_t i = 0; i < count && i < m_ais.GetCount(); ++i) {
    CAIBase* ai = GetAI(i);
    if (ai == nullptr || ai->IsMarkedForDeletion()) {
      continue;
    }
    if (ai->IsKindOf(classInfo)) {
      return ai;
    }
    if (askByMessage) {
      CQueryAITypeMessage query(classInfo);
      if (ai->HandleMessage(this, query) && query.IsHandled()) {
        return query.GetAnswer();
      }
    }
  }
  return nullptr;
}

// Every AI is asked, even after one has refused, because the call stands before the &&. With no
// AIs the answer is true, whereas AnyAIAgrees gives false.
bool CLayerPart::AllAIsAgree(CLayerPart* mover, CSegment2D* collision)
{
  bool agree = true;
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      agree = ai->AllowCollision(this, mover, collision) && agree;
    }
  }
  return agree;
}

bool CLayerPart::AnyAIAgrees(CLayerPart* mover, CSegment2D* collision)
{
  bool any = false;
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      any = ai->LetPassThrough(this, mover, collision) || any;
    }
  }
  return any;
}

void CLayerPart::NotifyAIs(CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                           float firstContact)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->OnCollide(this, other, contactPoint, contactNormal, firstContact);
    }
  }
}

void CLayerPart::OfferPartToAIs(CLayerPart* other)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->OnOwnerDamagedPart(this, other);
    }
  }
  CChildList* children = GetChildList();
  for (std::uint32_t i = 0; children != nullptr && i < children->GetCount(); ++i) {
    CLayerPart* child = children->GetChild(i);
    if (child != nullptr && (child->m_flags & LayerPartVisible) != 0) {
      child->OfferPartToAIs(other);
    }
  }
}

CArrayProperty& CLayerPart::AIArrayDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Activity"));
  return *descriptor;
}

// Gives null both past the end and for an empty slot, such as TakeAI leaves behind. That is why
// the passes test every result.
CAIBase* CLayerPart::GetAI(std::uint32_t index) const
{
  // Each step asks every part for each of its AIs three times, so no type
  // test here: the array's element is declared with CAIBase as its base
  // class, and every way in (a text or binary read, which refuses a class
  // not derived from it, a copy of such an array, AppendAI) holds only AIs.
  return index < m_ais.GetCount() ? static_cast<CAIBase*>(m_ais[index].GetObject()) : nullptr;
}

// The array owns the AI from here on. No hook is called, so callers follow up with StartAttached
// where the AI is new to the part.
void CLayerPart::AppendAI(CAIBase* ai)
{
  auto* slot = static_cast<TObjectPtr<CAIBase>*>(AIArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(ai);
  }
}

void CLayerPart::RemoveAIAt(std::uint32_t index)
{
  // The slot is emptied first so that removing the element does not delete the AI. It then belongs
  // to the caller, who must have checked the index.
  m_ais[index].Release();
  AIArrayDescriptor().RemoveElement(PropertyTarget(this), index);
}

// OnAttach comes before Begin. On an inactive part Begin is left out and follows from Activate
// once the active bit is set.
void CLayerPart::StartAttached(CAIBase* ai)
{
  ai->OnAttach(this);
  if ((m_flags & LayerPartActive) != 0) {
    ai->Begin(this);
  }
}

void CLayerPart::AddAI(CAIBase* ai)
{
  if (ai == nullptr) {
    return;
  }
  // Stored before it is started, so that its hooks already find it among the part's AIs.
  AppendAI(ai);
  StartAttached(ai);
}

CLayerPartAI* CLayerPart::GetLegacyAIChain() const
{
  return m_legacyAI.Get();
}

void CLayerPart::AdoptLegacyAIs()
{
  auto* ai = dynamic_cast<CAIBase*>(m_legacyAI.Release());
  while (ai != nullptr) {
    // The next link is read and cut before the AI is started, so each one enters the array alone
    // and cannot run or delete the rest of the chain. A chain A, B, C ends up as three array
    // elements in that order.
    CAIBase* next = ai->GetSubAI();
    ai->SetSubAI(nullptr);
    AppendAI(ai);
    StartAttached(ai);
    ai = next;
  }
}

// Hands ownership back to the caller and deletes nothing. An AI that is not in the array is
// ignored.
void CLayerPart::RemoveAI(CAIBase* ai)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (m_ais[i].GetObject() == ai) {
      RemoveAIAt(i);
      return;
    }
  }
}

void CLayerPart::RemoveAndDeleteAI(CAIBase* ai)
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (m_ais[i].GetObject() == ai) {
      RemoveAIAt(i);
      delete ai;
      return;
    }
  }
}

// Deletes at once, marked or not, and must not be called from an AI that goes on using itself
// afterwards. Each AI leaves the array before its destructor runs, so the array never holds a dead
// pointer. Empty slots are removed too.
void CLayerPart::DeleteAllAIs()
{
  for (std::uint32_t i = m_ais.GetCount(); i-- > 0;) {
    CPersistentObject* ai = m_ais[i].GetObject();
    RemoveAIAt(i);
    delete ai;
  }
}

void CLayerPart::DeleteMarkedAIs()
{
  for (std::uint32_t i = m_ais.GetCount(); i-- > 0;) {
    CAIBase* ai = GetAI(i);
    if (ai != nullptr && ai->IsMarkedForDeletion()) {
      RemoveAIAt(i);
      delete ai;
    }
  }
}

// Only sets the marks. The AIs stay in the array until DeleteMarkedAIs runs, but FindAI no longer
// returns them.
void CLayerPart::MarkAllAIsDone()
{
  for (std::uint32_t i = 0; i < m_ais.GetCount(); ++i) {
    if (CAIBase* ai = GetAI(i)) {
      ai->MarkForDeletion();
    }
  }
}

void CLayerPart::MarkAIDone(CAIBase* ai)
{
  if (ai != nullptr) {
    ai->MarkForDeletion();
  }
}

// Leaves an empty slot instead of removing the element, so the other indexes stay valid. The
// caller owns the result.
CAIBase* CLayerPart::TakeAI(std::uint32_t index)
{
  if (index >= m_ais.GetCount()) {
    return nullptr;
  }
  CAIBase* ai = m_ais[index].Get();
  m_ais[index].Release();
  return ai;
}

void CLayerPart::ReplaceAI(std::uint32_t index, CAIBase* ai)
{
  if (index >= m_ais.GetCount()) {
    return;
  }
  auto* previous = static_cast<CAIBase*>(TakeAI(index));
  m_ais[index].Reset(ai);
  // The old AI may be the one running now, so it is moved to the end and marked rather than
  // deleted. With A, B, C, replacing index 1 by X gives A, X, C, B. A main pass that counted three
  // AIs does not reach B at index 3. OnAttach and Begin are left to the caller.
  if (previous != nullptr) {
    AppendAI(previous);
    previous->MarkForDeletion();
  }
}

// --- Geometry ---

void CLayerPart::GetCenter(SFloatPair& center) const
{
  // Always measures the root, so every part of one tree has the same centre and the distance
  // between two of them is zero. Without a shape the root's position stands in for the centroid.
  const CLayerPart* root = GetRoot();
  const CPolygon2D* shape = root->GetShape();
  if (shape == nullptr) {
    root->GetPosition(center);
    return;
  }
  SFloatPair origin;
  SFloatPair centroid;
  root->GetShapeOrigin(origin);
  shape->GetCentroid(centroid);
  center = {origin.x + centroid.x, origin.y + centroid.y};
}

// Only widens the rectangle it is given, so the caller must fill it in first. It returns true even
// if no child has bounds, and the rectangle is then unchanged.
bool CLayerPart::GetBoundsOfChildren(CRect& bounds, int kind, int extra)
{
  CChildList* children = GetChildList();
  for (std::uint32_t i = 0; children != nullptr && i < children->GetCount(); ++i) {
    CLayerPart* child = children->GetChild(i);
    CRect childBounds;
    if (child == nullptr || !child->GetBounds(childBounds, kind, extra)) {
      continue;
    }
    bounds.left = std::min(bounds.left, childBounds.left);
    bounds.top = std::min(bounds.top, childBounds.top);
    bounds.right = std::max(bounds.right, childBounds.right);
    bounds.bottom = std::max(bounds.bottom, childBounds.bottom);
  }
  return true;
}

// The result is squared and has to be compared with a squared distance: 3 across and 4 down from
// home gives 25, not 5.
float CLayerPart::GetPositionDelta() const
{
  SFloatPair home;
  SFloatPair position;
  GetHomePosition(home);
  GetPosition(position);
  const float dx = position.x - home.x;
  const float dy = position.y - home.y;
  return dx * dx + dy * dy;
}

float CLayerPart::GetBearingTo(const SFloatPair& point, const SFloatPair* offset, float yScale) const
{
  SFloatPair center;
  GetCenter(center);
  const float dx = point.x - center.x;
  const float dy = point.y - center.y;
  const float direct = FastAtan2(dy / yScale, dx);
  if (offset == nullptr) {
    return direct;
  }
  const float offsetSquared = offset->x * offset->x + offset->y * offset->y;
  // When the point is farther away than the offset is long, the angle is taken from the offset
  // position instead of the centre. With yScale 1, offset (10, 0) and a point 30 across and 40
  // down, this is the angle of (20, 40), about 1.107.
  if (offsetSquared < dx * dx + dy * dy) {
    return FastAtan2((dy - offset->y) / yScale, dx - offset->x);
  }
  // A zero offset gets this far only when the point coincides with the centre, so there is no
  // offset angle to take off.
  if (offset->x == 0.0f && offset->y == 0.0f) {
    return direct;
  }
  float sine = 0.0f;
  float cosine = 0.0f;
  FastSinCos(&sine, &cosine, GetFacing());
  // For a point nearer than the offset, the offset is turned back by the facing into the part's
  // own axes, and its angle there is taken off the direct bearing. At facing 0 with yScale 1,
  // offset (10, 0) gives u 10 and w 0, so the direct bearing stays as it is.
  const float u = cosine * offset->x + sine * offset->y / yScale;
  const float w = yScale * (-sine * offset->x + cosine * offset->y / yScale);
  return WrapOnceIntoFullTurn(direct - FastAtan2(w, u));
}

float CLayerPart::GetBearingToPart(const CLayerPart* other, const SFloatPair* offset, float yScale) const
{
  SFloatPair center;
  other->GetCenter(center);
  return GetBearingTo(center, offset, yScale);
}

float CLayerPart::GetRelativeBearing(const SFloatPair& point, const SFloatPair* offset, float yScale) const
{
  return WrapOnceIntoHalfTurns(GetBearingTo(point, offset, yScale) - GetFacing());
}

float CLayerPart::GetRelativeBearingToPart(const CLayerPart* other, const SFloatPair* offset, float yScale) const
{
  return WrapOnceIntoHalfTurns(GetBearingToPart(other, offset, yScale) - GetFacing());
}

// Here yFactor multiplies the vertical distance, while the bearing functions divide by yScale, so
// the same number does not serve both.
float CLayerPart::DistanceSquaredTo(const SFloatPair& point, float yFactor) const
{
  SFloatPair center;
  GetCenter(center);
  const float dx = point.x - center.x;
  const float dy = (point.y - center.y) * yFactor;
  return dx * dx + dy * dy;
}

float CLayerPart::DistanceSquaredToPart(const CLayerPart* other, float yFactor) const
{
  SFloatPair center;
  other->GetCenter(center);
  return DistanceSquaredTo(center, yFactor);
}

// Compares squares to avoid a root. A part exactly at the radius counts as within range, and a
// negative radius acts like its absolute value.
bool CLayerPart::IsWithinRangeOfPart(const CLayerPart* other, float radius, float yFactor) const
{
  return DistanceSquaredToPart(other, yFactor) <= radius * radius;
}

bool CLayerPart::IsWithinRangeOfPoint(const SFloatPair& point, float radius, float yFactor) const
{
  return DistanceSquaredTo(point, yFactor) <= radius * radius;
}

namespace
{
bool ListHolds(const CObjectPointerList& list, const CLayerPart* part)
{
  const CStampedPart* wanted = part;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list.GetPart(i) == wanted) {
      return true;
    }
  }
  return false;
}
} // namespace

CLayerPart* CLayerPart::FindNearestPart(int radius, std::uint32_t required, std::uint32_t excluded, std::uint32_t anyOf,
                                        float halfAngle, const CObjectPointerList* exclusions)
{
  if (m_layer == nullptr || m_layer->GetGrid() == nullptr) {
    return nullptr;
  }
  SFloatPair center;
  GetCenter(center);
  // Held in 64 bits so that adding or subtracting the radius cannot overflow before ClampToInt
  // brings the edges back into range.
  const std::int64_t cx = RoundToInt(center.x);
  const std::int64_t cy = RoundToInt(center.y);
  const CRect area(ClampToInt(cx - radius), ClampToInt(cy - radius), ClampToInt(cx + radius), ClampToInt(cy + radius));
  CSortList2D& grid = *m_layer->GetGrid();
  // A half angle of zero, or of half a turn and more, means that all directions count.
  const bool testsAngle = halfAngle != 0.0f && halfAngle < kFastPi;
  CRect coneArea = area;
  if (testsAngle) {
    ClipQueryToCone(coneArea, center, static_cast<float>(radius), 1.0f, GetFacing(), halfAngle);
  }

  CTempList found;
  // The borrowed list has to go back through ReturnTempList, so no path between here and there may
  // return early.
  BorrowTempList(found);
  grid.Query(*found, &coneArea, ShapeKindShape, required, excluded, anyOf);
  CLayerPart* best = nullptr;
  // If the cone did not shrink the box, this is the full query and its order can be used directly.
  // Otherwise the loop below applies the angle test without asking testsAngle, since only a cone
  // can have changed the box.
  if (coneArea.left == area.left && coneArea.top == area.top && coneArea.right == area.right &&
      coneArea.bottom == area.bottom) {
    best = PickNearestPart(*found, radius, halfAngle, exclusions);
  } else {
    // PickNearestPart's choice, with ties settled by the order of a query of
    // the whole box, as if that query had been made.
    const CObjectPointerList& candidates = *found;
    float bestDistance = static_cast<float>(radius) * static_cast<float>(radius);
    for (std::uint32_t i = candidates.GetCount(); i-- > 0;) {
      auto* part = candidates.GetPartAs<CLayerPart>(i);
      if (part == this || part == nullptr) {
        continue;
      }
      SFloatPair other;
      part->GetCenter(other);
      const float dx = other.x - center.x;
      const float dy = other.y - center.y;
      const float distance = dx * dx + dy * dy;
      // Equality with the starting value is no tie, because nothing has been chosen yet. A part
      // exactly at the radius is therefore left out, as in PickNearestPart.
      const bool tie = best != nullptr && distance == bestDistance;
      if (!(distance < bestDistance) && !tie) {
        continue;
      }
      if (std::fabs(GetRelativeBearing(other, nullptr, 1.0f)) > halfAngle) {
        continue;
      }
      if (exclusions != nullptr && ListHolds(*exclusions, part)) {
        continue;
      }
      // PickNearestPart walks backwards and keeps the first of equals, which is the one listed
      // last. So on a tie this part takes over only if the current best stands before it in the
      // full query.
      if (tie && !QueryListsBefore(grid, area, best, part)) {
        continue;
      }
      best = part;
      bestDistance = distance;
    }
  }
  ReturnTempList(found);
  return best;
}

CLayerPart* CLayerPart::PickNearestPart(const CObjectPointerList& candidates, int radius, float halfAngle,
                                        const CObjectPointerList* exclusions) const
{
  SFloatPair center;
  GetCenter(center);
  const bool testsAngle = halfAngle != 0.0f && halfAngle < kFastPi;
  float bestDistance = static_cast<float>(radius) * static_cast<float>(radius);
  CLayerPart* best = nullptr;
  for (std::uint32_t i = candidates.GetCount(); i-- > 0;) {
    auto* part = candidates.GetPartAs<CLayerPart>(i);
    if (part == this || part == nullptr) {
      continue;
    }
    SFloatPair other;
    part->GetCenter(other);
    const float dx = other.x - center.x;
    const float dy = other.y - center.y;
    const float distance = dx * dx + dy * dy;
    // The strict test sets the outer limit as well as the order. With radius 10 the search starts
    // at 100: a part 6 and 8 away gives 100 and is passed over, one 6 and 7 away gives 85 and is
    // taken.
    if (!(distance < bestDistance)) {
      continue;
    }
    if (testsAngle && std::fabs(GetRelativeBearing(other, nullptr, 1.0f)) > halfAngle) {
      continue;
    }
    if (exclusions != nullptr && ListHolds(*exclusions, part)) {
      continue;
    }
    best = part;
    bestDistance = distance;
  }
  return best;
}

void CLayerPart::MoveToward(const SFloatPair& point)
{
  MoveCenterTo(point.x, point.y);
}

// The base has no offset to offer: false says so, and the offset is zeroed for callers that use it
// regardless.
bool CLayerPart::GetDischargeOffset(SFloatPair& offset) const
{
  offset = SFloatPair{0.0f, 0.0f};
  return false;
}

void CLayerPart::MoveCenterTo(float x, float y)
{
  SFloatPair position;
  SFloatPair center;
  GetPosition(position);
  GetCenter(center);
  // Keeps the gap between position and centre. For a root at (10, 10) with its centre at (12, 15),
  // moving the centre to (50, 50) sets the position to (48, 45).
  SetPosition(position.x - center.x + x, position.y - center.y + y);
}

// Tests this part's own shape, not the root's as GetCenter does. A part without a shape is never
// hit.
bool CLayerPart::TestShapeHit(const CPolygon2D& polygon, const SFloatPair& offset) const
{
  const CPolygon2D* shape = GetShape();
  if (shape == nullptr) {
    return false;
  }
  SFloatPair origin;
  GetShapeOrigin(origin);
  return polygon.IntersectsAt(*shape, offset, origin);
}

void CLayerPart::RefreshTerrainUnder()
{
  if (m_layer == nullptr || m_layer->GetTerrain() == nullptr) {
    return;
  }
  CRect bounds;
  // A part that reports no bounds, as the base GetBounds does, leaves the terrain untouched.
  if (GetBounds(bounds, ShapeKindAppearance, 0)) {
    m_layer->GetTerrain()->InvalidateRect(bounds);
  }
}

// --- Messages and sounds through the layer ---

bool CLayerPart::SendMessageInRadius(CAIMessage& message, float radius, float halfHeight, std::uint32_t required,
                                     std::uint32_t excluded, std::uint32_t anyOf)
{
  if (m_layer == nullptr) {
    return false;
  }
  // A negative half height asks for one derived from the radius; zero is kept and gives a flat
  // area.
  if (halfHeight < 0.0f) {
    halfHeight = radius * kInverseVerticalFactor;
  }
  SFloatPair center;
  GetCenter(center);
  // The edges are cut toward zero, not rounded: centre 100.5 with radius 20 spans 80 to 120. Huge
  // radii end at the integer limits.
  const CRect area(TruncateToInt(center.x - radius), TruncateToInt(center.y - halfHeight),
                   TruncateToInt(center.x + radius), TruncateToInt(center.y + halfHeight));
  return m_layer->SendMessageInRect(message, area, ShapeKindCentre, required, excluded, anyOf);
}

bool CLayerPart::SendMessageInShape(CAIMessage& message, float radius, std::uint32_t required, std::uint32_t excluded,
                                    std::uint32_t anyOf)
{
  if (m_layer == nullptr) {
    return false;
  }
  SFloatPair center;
  GetCenter(center);
  return m_layer->SendMessageAlongSweep(message, center, radius, kInverseVerticalFactor, required, excluded, anyOf);
}

void CLayerPart::PlaySoundAt(CSoundSample* sample)
{
  if (sample != nullptr && m_layer != nullptr) {
    m_layer->PlaySoundAtPart(sample, this);
  }
}

void CLayerPart::PlaySound(int index)
{
  CSoundBank& bank = GetSoundBank();
  // Index 0 plays nothing, just like a negative index or one at or past the end of the bank.
  if (index <= 0 || index >= bank.GetCount()) {
    return;
  }
  PlaySoundAt(bank.GetSample(index));
}

void CLayerPart::PlaySoundByName(const char* name)
{
  CSoundBank& bank = GetSoundBank();
  // FindSample applies the bank's ".wav"/".ogg" and file-name fallbacks.
  PlaySoundAt(bank.FindSample(name));
}
