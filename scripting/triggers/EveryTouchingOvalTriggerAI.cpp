/*
 * Keeps a list of the parts inside an ellipse and compares it with a fresh layer query at
 * intervals. Update first drops and reports the parts that left, then appends and reports the new
 * ones. Because actions may delete parts or change the list while Update is walking it, the AI
 * listens to each held part and removes its entry on a delete notice. Entries are added and
 * removed through the array's property descriptor.
 */
#include "scripting/triggers/EveryTouchingOvalTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Rect.h"
#include "kernel/Action.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "scripting/triggers/AnyTouchingOvalTriggerAI.h"
#include "scripting/triggers/OvalArea.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kCheckInterval = 0.1f;
} // namespace

IMPLEMENT_PERSISTENT(CEveryTouchingOvalTriggerAI, 1.0f, CLayerPartAI)

void CEveryTouchingOvalTriggerAI::DeclareProperties(CPropertyBuilder<CEveryTouchingOvalTriggerAI>& p)
{
  p.Object("Enter Action", &CEveryTouchingOvalTriggerAI::m_enterAction, CAction::GetStaticClassInfo());
  p.Object("Exit Action", &CEveryTouchingOvalTriggerAI::m_exitAction, CAction::GetStaticClassInfo());
  p.Flags("What can Trigger/Triggered by", &CEveryTouchingOvalTriggerAI::m_triggeredBy, &GetCategoryList());
  p.Array("Debug/Touching", &CEveryTouchingOvalTriggerAI::m_touching,
          ObjectRefElement("Touching Guy", CLayerPart::GetStaticClassInfo()), nullptr, false, 0);
  p.Float("X Radius", &CEveryTouchingOvalTriggerAI::m_xRadius, 30.0f).Unit("Pixels");
  p.Float("YX Ratio", &CEveryTouchingOvalTriggerAI::m_yxRatio, 0.71276593f, 1, -FLT_MAX, FLT_MAX, 0.05f);
  p.Float("Check Time", &CEveryTouchingOvalTriggerAI::m_checkTime, kCheckInterval);
}

namespace
{
// Looked up once and shared by all instances. The name must stay in step with the declared
// property, since the pointer found is used at once.
CArrayProperty& TouchingDescriptor()
{
  static auto* descriptor =
      static_cast<CArrayProperty*>(CEveryTouchingOvalTriggerAI::GetStaticClassInfo()->FindProperty("Touching"));
  return *descriptor;
}
} // namespace

// Leaves the listener lists so that no surviving part goes on notifying a destroyed AI.
CEveryTouchingOvalTriggerAI::~CEveryTouchingOvalTriggerAI()
{
  for (CLayerPart* part : m_listening) {
    part->RemoveListener(this);
  }
  m_listening.clear();
}

void CEveryTouchingOvalTriggerAI::SetEnterAction(CAction* action)
{
  m_enterAction.Reset(action);
}

void CEveryTouchingOvalTriggerAI::SetExitAction(CAction* action)
{
  m_exitAction.Reset(action);
}

CLayerPart* CEveryTouchingOvalTriggerAI::GetTouching(std::uint32_t index) const
{
  return index < m_touching.GetCount() ? m_touching[index].Get() : nullptr;
}

bool CEveryTouchingOvalTriggerAI::Holds(const CLayerPart* part) const
{
  for (std::uint32_t i = 0; i < m_touching.GetCount(); ++i) {
    if (m_touching[i].GetObject() == part) {
      return true;
    }
  }
  return false;
}

// Checking m_listening first means a part is joined once, however often this is called and even if
// the array holds it twice.
void CEveryTouchingOvalTriggerAI::ListenToAll()
{
  for (std::uint32_t i = 0; i < m_touching.GetCount(); ++i) {
    CLayerPart* part = m_touching[i].Get();
    if (part != nullptr && std::find(m_listening.begin(), m_listening.end(), part) == m_listening.end()) {
      part->AddListener(this);
      m_listening.push_back(part);
    }
  }
}

// The slot is filled before ListenToAll runs, since that finds the parts to join by walking the
// array.
void CEveryTouchingOvalTriggerAI::Append(CLayerPart* part)
{
  auto* slot = static_cast<TObjectRef<CLayerPart>*>(TouchingDescriptor().AppendElement(PropertyTarget(this)));
  slot->Set(part);
  ListenToAll();
}

// The part is read before its element goes. Holds is asked after the removal, so listening ends
// only when no other entry names the same part.
void CEveryTouchingOvalTriggerAI::RemoveAt(std::uint32_t index)
{
  CLayerPart* part = m_touching[index].Get();
  TouchingDescriptor().RemoveElement(PropertyTarget(this), index);
  auto listening = std::find(m_listening.begin(), m_listening.end(), part);
  if (part != nullptr && listening != m_listening.end() && !Holds(part)) {
    part->RemoveListener(this);
    m_listening.erase(listening);
  }
}

void CEveryTouchingOvalTriggerAI::Notify(CPersistentObject* sender, const char* text)
{
  // The base AI follows its own references whatever the notice.
  CLayerPartAI::Notify(sender, text);
  if (text == nullptr || CompareNoCase(text, "Delete") != 0) {
    return;
  }
  // The part's list goes with it: forget it without leaving.
  m_listening.erase(std::remove(m_listening.begin(), m_listening.end(), sender), m_listening.end());
  // A deleted part loses its entry without the exit action being run here.
  for (std::uint32_t i = m_touching.GetCount(); i-- > 0;) {
    if (m_touching[i].GetObject() == sender) {
      TouchingDescriptor().RemoveElement(PropertyTarget(this), i);
      break;
    }
  }
}

bool CEveryTouchingOvalTriggerAI::GetBounds(CLayerPart* owner, CRect& bounds, int& kind)
{
  kind = ShapeKindShape;
  AnyTouchingOvalBounds(owner, m_xRadius, m_yxRatio, bounds);
  return true;
}

// Passing 0 as the inverse makes Contains work it out from the ratio on each call, so nothing here
// can go stale when the ratio changes. With an unusable ratio no part is inside, and all held
// parts leave at the next check.
bool CEveryTouchingOvalTriggerAI::IsInside(CLayerPart* owner, CLayerPart* part) const
{
  SFloatPair centre;
  owner->GetCenter(centre);
  return OvalArea::Contains(part, centre, m_xRadius, m_yxRatio, 0.0f);
}

void CEveryTouchingOvalTriggerAI::Update(CLayerPart* owner, float step)
{
  if (m_triggeredBy == 0 || owner == nullptr) {
    return;
  }
  m_checkTime -= step;
  if (m_checkTime > 0.0f) {
    return;
  }
  // The timer starts afresh instead of carrying over the overshoot. With steps of 0.04 it goes
  // 0.06, 0.02, -0.02, so a check comes every third step.
  m_checkTime = kCheckInterval;
  CRect bounds;
  int kind = ShapeKindShape;
  GetBounds(owner, bounds, kind);
  CLayer* layer = owner->GetLayer();
  if (layer == nullptr) {
    return;
  }
  // Parts loaded with the array must be joined before any action runs, so that a deletion during
  // this check reaches Notify.
  ListenToAll();
  CTempList candidates;
  BorrowTempList(candidates);
  layer->QueryParts(*candidates, &bounds, kind, LayerPartActive, 0, m_triggeredBy);

  // Walks from the back so that removing an entry does not shift those still to be visited. An
  // empty reference falls through to the removal below without running an action.
  for (std::uint32_t i = m_touching.GetCount(); i-- > 0;) {
    // An action run for an earlier leaver may have changed the array.
    if (i >= m_touching.GetCount()) {
      continue;
    }
    CLayerPart* part = m_touching[i].Get();
    if (part != nullptr && IsInside(owner, part)) {
      continue;
    }
    if (part != nullptr && m_exitAction) {
      CAction::Run(m_exitAction.Get(), part->GetLayer(), owner, this, part, this, &m_exitAction);
    }
    // The exit action may have moved the array; find the part again.
    for (std::uint32_t j = m_touching.GetCount(); j-- > 0;) {
      // Only compares the pointer. If a delete notice has already taken the entry out, nothing
      // matches and nothing more is removed.
      if (m_touching[j].Get() == part) {
        RemoveAt(j);
        break;
      }
    }
  }
  for (std::uint32_t i = 0; i < candidates->GetCount(); ++i) {
    CLayerPart* candidate = candidates->GetPartAs<CLayerPart>(i);
    // The candidates were collected before the exit actions ran, so each is tested again at its
    // present position. Holds keeps a part that stayed inside from arriving twice.
    if (!IsInside(owner, candidate) || Holds(candidate)) {
      continue;
    }
    // Appended before the action runs, so an action that deletes the part finds it listened to and
    // its entry is removed. With A and B held, A leaving and C arriving, the list goes from A, B
    // to B and then to B, C.
    Append(candidate);
    if (m_enterAction) {
      CAction::Run(m_enterAction.Get(), candidate->GetLayer(), owner, this, candidate, this, &m_enterAction);
    }
  }
}

void CEveryTouchingOvalTriggerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr || !OvalArea::IsUsableRatio(m_yxRatio)) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  DrawEllipse(frame, centre, m_xRadius, m_yxRatio,
              m_touching.GetCount() != 0 ? CColor(255, 50, 50, 255) : CColor(200, 205, 25, 255));
  // Draws the number of held entries at the ellipse's centre.
  if (CFont* font = GetFontTable().FindFontOrFirst("DebugFont")) {
    font->DrawNumber(frame, static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)),
                     static_cast<int>(m_touching.GetCount()));
  }
}
