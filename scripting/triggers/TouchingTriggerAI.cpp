/*
 * Compares the part touching in the last update with the one found now and fires the exit, enter
 * or repeat action from the difference. Each update clears the reference, queries the layer with
 * the subclass's bounds and lets TestParts set the reference again. All three actions go through
 * Fire, so under the once-only rule the first one that succeeds ends the others too.
 */
#include "scripting/triggers/TouchingTriggerAI.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/TempList.h"
#include "entities/EntityAnimated.h"
#include "graphics/Rect.h"
#include "kernel/Action.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"

namespace
{
// A part placed or moved by the game this recently is not "arriving": a map
// that starts with a character inside an area must not fire its enter action.
constexpr std::uint32_t kSettledUpdates = 4;
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CTouchingTriggerAI, 1.0f, CTriggerAI)

void CTouchingTriggerAI::DeclareProperties(CPropertyBuilder<CTouchingTriggerAI>& p)
{
  p.Object("Enter Action", &CTouchingTriggerAI::m_enterAction, CAction::GetStaticClassInfo());
  p.Object("Exit Action", &CTouchingTriggerAI::m_exitAction, CAction::GetStaticClassInfo());
  p.Object("Repeat Action", &CTouchingTriggerAI::m_repeatAction, CAction::GetStaticClassInfo());
  p.Float("Repeat Every", &CTouchingTriggerAI::m_repeatEvery, 0.0f, 1, 0.0f, 99999.0f)
      .Unit("Seconds")
      .AlternateName("Repeat Seconds");
  p.WeakRef("Debug/Touching LayerPart", &CTouchingTriggerAI::m_touching, CLayerPart::GetStaticClassInfo(), 0);
  p.Float("Debug/Next Repeat Time", &CTouchingTriggerAI::m_nextRepeatTime, 0.0f, 0).AlternateName("IsClose");
}

CTouchingTriggerAI::~CTouchingTriggerAI()
{
  m_touching.Clear();
}

void CTouchingTriggerAI::SetEnterAction(CAction* action)
{
  m_enterAction.Reset(action);
}

void CTouchingTriggerAI::SetExitAction(CAction* action)
{
  m_exitAction.Reset(action);
}

void CTouchingTriggerAI::SetRepeatAction(CAction* action)
{
  m_repeatAction.Reset(action);
}

void CTouchingTriggerAI::SetTouchingPart(CLayerPart*, CLayerPart* part)
{
  m_touching.Set(part);
}

void CTouchingTriggerAI::Notify(CPersistentObject* sender, const char* text)
{
  // A notice that concerns the watched part is used up here; others go on to the base class.
  if (!m_touching.DropOnNotice(sender, text)) {
    CTriggerAI::Notify(sender, text);
  }
}

void CTouchingTriggerAI::Update(CLayerPart* owner, float)
{
  if (IsSpent() || owner == nullptr || owner->GetLayer() == nullptr) {
    return;
  }
  CLayer* layer = owner->GetLayer();
  const float now = CActionQueue::GetGameTime();
  // Held plainly: nothing runs between here and its only use, the exit
  // action, that could delete it.
  CLayerPart* previous = m_touching.Get();
  // TestParts only sets the reference and never clears it, so without this a part that has left
  // would seem to be touching still.
  m_touching.Clear();

  CRect bounds;
  const int kind = GetBounds(owner, bounds);
  CTempList candidates;
  BorrowTempList(candidates);
  layer->QueryParts(*candidates, &bounds, kind, LayerPartActive, 0, 0);
  TestParts(owner, *candidates);
  // The list is returned before any action runs; from here on only the touching reference is
  // needed.
  ReturnTempList(candidates);

  CLayerPart* current = m_touching.Get();
  // Only a change between nobody and somebody counts. If part A leaves in the same update in which
  // B becomes the touching part, neither exit nor enter fires, and the repeat schedule runs on.
  if (previous != nullptr && current == nullptr) {
    Fire(layer, m_exitAction, owner, previous);
  } else if (previous == nullptr && current != nullptr) {
    auto* animated = dynamic_cast<CEntityAnimated*>(current);
    // A part relocated fewer than four updates ago skips the enter action but is still recorded as
    // touching. It therefore gets no late enter action while it stays; it has to leave and come
    // back.
    if (animated == nullptr || animated->GetUpdatesSinceRelocate() >= kSettledUpdates) {
      Fire(layer, m_enterAction, owner, current);
    }
    // The first repeat is due at once, in the same update as the entry.
    m_nextRepeatTime = now;
  }

  // The enter action may have spent the trigger or removed the part.
  current = m_touching.Get();
  if (current != nullptr && m_repeatAction && m_repeatEvery != 0.0f && now >= m_nextRepeatTime) {
    // The next time is counted from the due time, not from now: entry at 10 with a period of 2
    // makes repeats due at 10, 12 and 14. After a long gap missed repeats are made up one per
    // update. The time moves on even if Fire refuses.
    m_nextRepeatTime += m_repeatEvery;
    Fire(layer, m_repeatAction, owner, current);
  }
}
