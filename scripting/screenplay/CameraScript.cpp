/*
 * Runs camera tours as a small state machine per script and a manager that steps through the list.
 * The manager marks a script's begin as pending, and the script's next update works out the
 * travel, moves the view, runs the destination action on arrival and counts down the wait. When an
 * update returns false, the manager marks the next script. Phase and current index are not stored
 * as properties, so after a load they are derived from the stored times and travel values. The
 * manager also holds a pause and listens to its two parts, and its destructor gives both up.
 */
#include "scripting/screenplay/CameraScript.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"
#include "kernel/messages/PauseActorMessage.h"
#include "ui/JWindow.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CCameraScript, 1.0f, CPersistentObject)

void CCameraScript::DeclareProperties(CPropertyBuilder<CCameraScript>& p)
{
  p.String("Map Name -- Blank for current", &CCameraScript::m_mapName, "")
      .AlternateName("Map Name (Blank for current)");
  TargetNameProperty(p, "Where To Pan", &CCameraScript::m_whereToPan, nullptr);
  p.Float("Time To Pan", &CCameraScript::m_timeToPan, 0.0f);
  p.Float("Time To Wait", &CCameraScript::m_timeToWait, 0.0f);
  p.Byte("Pan To Position", &CCameraScript::m_panToPosition, 1);
  p.Object("Destination Action", &CCameraScript::m_destinationAction, CAction::GetStaticClassInfo());
  p.FloatPoint("Start Point", &CCameraScript::m_startPoint, {0.0f, 0.0f}, 0);
  p.FloatPoint("Dir Vector", &CCameraScript::m_dirVector, {0.0f, 0.0f}, 0);
  p.Float("Cur Pan Time", &CCameraScript::m_curPanTime, 0.0f, 0).AlternateName("Cur Time");
  p.Float("Cur Wait Time", &CCameraScript::m_curWaitTime, 0.0f, 0);
  p.Float("Dist", &CCameraScript::m_dist, 0.0f, 0);
  p.Byte("Call Begin", &CCameraScript::m_callBegin, 0, 0);
}

void CCameraScript::Begin(CGameContext* game, CLayerPart* trigger, CLayerPart* instigator)
{
  m_curPanTime = 0.0f;
  m_phase = CameraScriptTravelling;
  if (game == nullptr) {
    return;
  }
  CLayer* layer = nullptr;
  const char* mapName = m_mapName.GetText();
  // The named map comes first, then the trigger's layer, the instigator's and finally player 0's.
  // A map name that finds no layer does not fall through to the others; the method simply returns.
  if (mapName != nullptr && mapName[0] != '\0') {
    layer = game->FindLayerByFileName(mapName);
  } else if (trigger != nullptr && trigger->GetLayer() != nullptr) {
    layer = trigger->GetLayer();
  } else if (instigator != nullptr && instigator->GetLayer() != nullptr) {
    layer = instigator->GetLayer();
  } else {
    layer = game->GetPlayerLayer(0);
  }
  if (layer == nullptr) {
    return;
  }
  game->SetPlayerLayer(layer, -1);
  const int width = game->GetViewWidth() > 0 ? game->GetViewWidth() : CGameContext::kDefaultViewWidth;
  const int height = game->GetViewHeight() > 0 ? game->GetViewHeight() : CGameContext::kDefaultViewHeight;
  const SFloatPair& view = layer->GetRecord().GetViewPosition();
  // The view position is a corner, so half the view size is added to reach the centre. The halves
  // are whole numbers: a width of 641 adds 320.
  m_startPoint = SFloatPair{view.x + static_cast<float>(width / 2), view.y + static_cast<float>(height / 2)};
  CLayerPart* destination =
      FindSingleTarget(layer, m_whereToPan.Get(), nullptr, nullptr, nullptr, nullptr, false, nullptr);
  if (destination == nullptr) {
    return;
  }
  SFloatPair centre;
  destination->GetCenter(centre);
  m_dirVector = SFloatPair{centre.x - m_startPoint.x, centre.y - m_startPoint.y};
  m_dist = std::sqrt(m_dirVector.x * m_dirVector.x + m_dirVector.y * m_dirVector.y);
  // A destination already at the view centre would divide by zero; its direction stays (0, 0).
  // Otherwise the direction becomes a unit vector: an offset of (3, 4) has distance 5 and
  // direction (0.6, 0.8).
  if (m_dist != 0.0f) {
    m_dirVector.x /= m_dist;
    m_dirVector.y /= m_dist;
  }
}

bool CCameraScript::Update(CGameContext* game, float seconds, CLayerPart* trigger, CLayerPart* instigator)
{
  // The begin is put off until the script's first step, so the travel starts from wherever the
  // view is by then. Clearing the flag keeps later steps from restarting it.
  if (m_callBegin != 0) {
    Begin(game, trigger, instigator);
    m_callBegin = 0;
  }
  // The view is not moved while waiting. Arrival itself returns true, so even a wait of 0 takes
  // one more step to end.
  if (m_phase == CameraScriptWaiting) {
    m_curWaitTime -= seconds;
    return m_curWaitTime > 0.0f;
  }
  m_curPanTime += seconds;
  // The clamp makes the time exactly equal to the pan time at the end, which the arrival test
  // below relies on.
  if (m_curPanTime > m_timeToPan) {
    m_curPanTime = m_timeToPan;
  }
  // A progress of 1 puts the view on the destination at once and avoids dividing by a zero pan
  // time. With panning switched off, the pan time still has to pass before arrival.
  const float progress = m_timeToPan != 0.0f && m_panToPosition != 0 ? m_curPanTime / m_timeToPan : 1.0f;
  // Starts and ends slowly: 0 at the start, the whole distance at the end.
  const float offset = (1.0f - (FastCos(progress * kFastPi) + 1.0f) * 0.5f) * m_dist;
  if (game != nullptr) {
    game->SetViewCenter(m_startPoint.x + m_dirVector.x * offset, m_startPoint.y + m_dirVector.y * offset, 0, -1);
  }
  if (m_curPanTime != m_timeToPan) {
    return true;
  }
  // The phase changes before the action runs, so the next update takes the waiting branch and the
  // action is not run again.
  m_curWaitTime = m_timeToWait;
  m_phase = CameraScriptWaiting;
  if (CAction* action = m_destinationAction.Get()) {
    CAction::RunForObject(action, game != nullptr ? game->GetActiveLayer() : nullptr, trigger, nullptr, instigator,
                          this);
  }
  return true;
}

IMPLEMENT_PERSISTENT(CCameraScriptManager, 1.0f, CGameScriptManager)

void CCameraScriptManager::DeclareProperties(CPropertyBuilder<CCameraScriptManager>& p)
{
  p.Byte("Pause Game", &CCameraScriptManager::m_pauseGame, 0);
  p.Byte("Pause Actors", &CCameraScriptManager::m_pauseActors, 0);
  p.Byte("We Paused", &CCameraScriptManager::m_wePaused, 0);
  p.Byte("We Paused Actors", &CCameraScriptManager::m_wePausedActors, 0);
  p.ObjectArray("Camera Script Array", &CCameraScriptManager::m_scripts);
  p.ObjectRef("Debug/Trigger", &CCameraScriptManager::m_trigger, CLayerPart::GetStaticClassInfo(), 0);
  p.ObjectRef("Debug/Instigator", &CCameraScriptManager::m_instigator, CLayerPart::GetStaticClassInfo(), 0);
}

// Gives back the one pause that is held, since starting a tour takes either the game pause or the
// actor pause but not both. Clearing the references then removes this manager from the parts'
// listeners, which would otherwise keep a pointer to a deleted object.
CCameraScriptManager::~CCameraScriptManager()
{
  if (CGameContext* game = GetGameContext()) {
    if (m_wePaused != 0) {
      game->ResumeGame();
      m_wePaused = 0;
    } else if (m_wePausedActors != 0) {
      CPauseActorMessage message(false);
      game->SetFlaggedPartsValue(message);
      m_wePausedActors = 0;
    }
  }
  SetTriggerAndInstigator(nullptr, nullptr);
}

CLayerPart* CCameraScriptManager::GetTrigger() const
{
  return m_trigger.Get();
}

CLayerPart* CCameraScriptManager::GetInstigator() const
{
  return m_instigator.Get();
}

void CCameraScriptManager::SetReference(TObjectRef<CLayerPart>& reference, CLayerPart* part)
{
  if (CLayerPart* old = reference.Get()) {
    old->RemoveListener(this);
  }
  reference.Set(part);
  if (part != nullptr) {
    part->AddListener(this);
  }
}

void CCameraScriptManager::SetTriggerAndInstigator(CLayerPart* trigger, CLayerPart* instigator)
{
  SetReference(m_trigger, trigger);
  SetReference(m_instigator, instigator);
}

void CCameraScriptManager::Notify(CPersistentObject* sender, const char* text)
{
  CGameScriptManager::Notify(sender, text);
  if (sender == nullptr || text == nullptr || !EqualsNoCase(text, "Delete")) {
    return;
  }
  // A deleted part lets go of its listeners itself.
  if (sender == m_trigger.GetObject()) {
    m_trigger.Set(nullptr);
  } else if (sender == m_instigator.GetObject()) {
    m_instigator.Set(nullptr);
  }
}

void CCameraScriptManager::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (key == nullptr || !EqualsNoCase(key, "Array Item")) {
    CGameScriptManager::ReadUnknownKey(key, value, file);
    return;
  }
  AddScript().LoadFromText(file);
}

CCameraScript& CCameraScriptManager::AddScript()
{
  // The array grows through its property descriptor, so this name must match the one in
  // DeclareProperties.
  auto* property = static_cast<CObjectArrayProperty*>(GetClassInfo()->FindProperty("Camera Script Array"));
  property->Resize(PropertyTarget(this), m_scripts.GetCount() + 1);
  return m_scripts[m_scripts.GetCount() - 1];
}

// Keeps the tour active after its last script for as long as a dialog window is visible. Without a
// game or a window it reports false.
bool CCameraScriptManager::IsDialogShowing() const
{
  CGameContext* game = GetGameContext();
  const CJWindow* window = game != nullptr ? game->GetDialogWindow() : nullptr;
  return window != nullptr && window->IsVisible();
}

void CCameraScriptManager::Start()
{
  m_current = 0;
  if (m_scripts.GetCount() > 0) {
    // Only marks the script; its travel is worked out in the first update.
    m_scripts[0].SetCallBegin(true);
  }
  // The game pause takes precedence: when both options are set, the actors are not paused
  // separately.
  if (m_pauseGame != 0) {
    if (CGameContext* game = GetGameContext()) {
      game->PauseGame();
    }
    m_wePaused = 1;
    return;
  }
  if (m_pauseActors != 0) {
    if (CGameContext* game = GetGameContext()) {
      CPauseActorMessage message(true);
      game->SetFlaggedPartsValue(message);
    }
    m_wePausedActors = 1;
  }
}

// Steps one script per call. Time left over when a script ends is not passed to the next, which
// begins on the following call.
bool CCameraScriptManager::Update(float seconds)
{
  const std::uint32_t count = m_scripts.GetCount();
  if (m_current >= count) {
    return IsDialogShowing();
  }
  if (m_scripts[m_current].Update(GetGameContext(), seconds, GetTrigger(), GetInstigator())) {
    return true;
  }
  ++m_current;
  if (m_current < count) {
    m_scripts[m_current].SetCallBegin(true);
    return true;
  }
  return IsDialogShowing();
}

void CCameraScriptManager::Skip()
{
  const std::uint32_t count = m_scripts.GetCount();
  if (m_current >= count) {
    return;
  }
  const std::uint32_t was = m_current;
  // Moving past the end before the last script's action runs makes a nested skip return at once.
  m_current = count;
  CCameraScript& last = m_scripts[count - 1];
  // A last script whose begin is still pending begins here, so that the
  // update below lands it on its destination instead of restarting it.
  if (was != count - 1 || last.IsCallBeginSet()) {
    last.Begin(GetGameContext(), GetTrigger(), GetInstigator());
    last.SetCallBegin(false);
  }
  // With the pan time full, an update of 0 seconds lands a travelling script on its destination
  // and runs its action. A script already waiting only goes through its wait branch, so its action
  // does not run twice. The actions of earlier scripts not yet reached are left out.
  last.SetCurPanTime(last.GetTimeToPan());
  last.Update(GetGameContext(), 0.0f, GetTrigger(), GetInstigator());
  last.SetCurWaitTime(0.0f);
}

void CCameraScriptManager::Finish()
{
  delete this;
}

void CCameraScriptManager::AfterLoad()
{
  CGameScriptManager::AfterLoad();
  RestoreProgress();
  // The references come back without their listeners; the pause counter is
  // the application's and is not saved, so the pause this manager holds is
  // taken again for its destructor to give back.
  if (CLayerPart* trigger = GetTrigger()) {
    trigger->AddListener(this);
  }
  if (CLayerPart* instigator = GetInstigator()) {
    instigator->AddListener(this);
  }
  if (m_wePaused != 0) {
    if (CGameContext* game = GetGameContext()) {
      game->PauseGame();
    }
  }
}

// Finds the script the tour was on from stored values alone. A pending begin settles it; failing
// that, the last script with traces of having begun is taken, and its times decide between
// travelling, waiting and finished. With scripts 0 and 1 begun and script 1 at 1.5 of 4 seconds,
// the tour resumes travelling on script 1.
void CCameraScriptManager::RestoreProgress()
{
  const std::uint32_t count = m_scripts.GetCount();
  m_current = 0;
  // The test comes before the decrement, so the unsigned index runs from count - 1 down to 0 and
  // an empty list is skipped.
  for (std::uint32_t i = count; i-- > 0;) {
    if (m_scripts[i].IsCallBeginSet()) {
      m_current = i;
      m_scripts[i].SetPhase(CCameraScript::CameraScriptTravelling);
      return;
    }
  }
  for (std::uint32_t i = count; i-- > 0;) {
    CCameraScript& script = m_scripts[i];
    const bool begun = script.GetCurPanTime() > 0.0f || script.GetCurWaitTime() != 0.0f || script.GetDist() != 0.0f ||
                       script.GetStartPoint().x != 0.0f || script.GetStartPoint().y != 0.0f;
    if (!begun) {
      continue;
    }
    m_current = i;
    if (script.GetCurPanTime() < script.GetTimeToPan()) {
      script.SetPhase(CCameraScript::CameraScriptTravelling);
      return;
    }
    script.SetPhase(CCameraScript::CameraScriptWaiting);
    // A wait that has run out ended the script: the tour was on the next one,
    // or past the last.
    const bool over =
        script.GetCurWaitTime() < 0.0f || (script.GetCurWaitTime() == 0.0f && script.GetTimeToWait() > 0.0f);
    if (over) {
      m_current = i + 1;
      if (m_current < count) {
        m_scripts[m_current].SetCallBegin(true);
      }
    }
    return;
  }
}
