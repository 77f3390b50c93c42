/*
 * Plays scripted conversations line by line through the game's dialog window, and picks and queues
 * such conversations. Each line offers several possible speakers, and the first one usable with
 * the present team says it; lines nobody can say are passed over. A running screenplay sends a
 * line, waits for the window to close, then advances, and at the end runs its finished action and
 * deletes itself. Because of that, the banter list and the add-banter action hand out clones and
 * keep their own entries. Team membership, portraits and used banter marks come from the game's
 * live state.
 */
#include "scripting/screenplay/ScreenPlay.h"

#include "core/FileList.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/live/LiveState.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "ui/JWindow.h"

namespace
{
// The starting-roster table's title: actors are its entries.
constexpr const char* kRosterTitle = "Starting Roster";
// Each line stays at least this long.
constexpr float kMinimumLineTime = 0.5f;

// The starting-roster table, found by its title; an empty list until one is
// registered.
CNamedList* RosterForActors()
{
  if (CNamedList* roster = GetNamedListRegistry().FindList(kRosterTitle)) {
    return roster;
  }
  static CDynamicNameList none;
  return &none;
}

// An actor: an entry of the roster, written by its name. An empty name is
// entry 0, so screenplays still read before the roster is filled.
CIndexEnumProperty* ActorProperty(const CFieldAccess& access)
{
  return new CIndexEnumProperty("Actor", access, 4, &RosterForActors, 1, true);
}

// A new default element at the end of an owned-object array (the name
// without its group).
template <class Element, class Owner> Element& AppendOwned(Owner* owner, const char* property)
{
  // The property name must belong to an array of owned objects of this element type, because both
  // casts are unchecked.
  auto* descriptor = static_cast<CArrayProperty*>(Owner::GetStaticClassInfo()->FindProperty(property));
  auto* slot = static_cast<TObjectPtr<Element>*>(descriptor->AppendElement(PropertyTarget(owner)));
  // The new slot may be empty, so an element is created for it and the returned reference is never
  // to a null object.
  if (slot->Get() == nullptr) {
    slot->Reset(new Element());
  }
  return *slot->Get();
}

CLiveState* GetLiveState(CGameContext* game)
{
  return game != nullptr ? game->GetSaveData() : nullptr;
}

// Without a game or live state nobody counts as on the team, so whatever depends on membership
// fails.
bool IsOnTeam(CGameContext* game, int actor)
{
  const CLiveState* state = GetLiveState(game);
  return state != nullptr && state->IsTeamMemberId(actor);
}

// The speaker's portrait: the head icon of the roster member; -1 (none) for
// an actor the roster lacks.
int HeadIconOf(CGameContext* game, int actor)
{
  const CLiveState* state = GetLiveState(game);
  return state != nullptr ? state->GetRosterHeadIcon(actor) : -1;
}
} // namespace

IMPLEMENT_PERSISTENT(CRequiredActor, 1.0f, CPersistentObject)

void CRequiredActor::DeclareProperties(CPropertyBuilder<CRequiredActor>& p)
{
  p.Array("Actor", &CRequiredActor::m_actors, ActorProperty(CFieldAccess()));
}

// One listed actor on the team is enough. An empty list is never met.
bool CRequiredActor::IsMet(CGameContext* game) const
{
  for (std::uint32_t i = 0; i < m_actors.GetCount(); ++i) {
    if (IsOnTeam(game, m_actors[i])) {
      return true;
    }
  }
  return false;
}

void CRequiredActor::AddActor(int actor)
{
  // Elements are 4-byte integers, as the actor property declares, so the new slot is written as
  // one.
  auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Actor"));
  *static_cast<std::int32_t*>(descriptor->AppendElement(PropertyTarget(this))) = actor;
}

IMPLEMENT_PERSISTENT(CActorLineHolder, 1.0f, CPersistentObject)

void CActorLineHolder::DeclareProperties(CPropertyBuilder<CActorLineHolder>& p)
{
  p.AddDescriptor(ActorProperty(CFieldAccess::Of(&CActorLineHolder::m_actor)));
  p.Byte("Must Be On Team", &CActorLineHolder::m_mustBeOnTeam, 1);
  p.Enum("Script", &CActorLineHolder::m_script, &GetDialogScriptList).Setter(&CActorLineHolder::SetScript);
  p.AddDescriptor(new CDialogLineProperty("Line", CFieldAccess::Of(&CActorLineHolder::m_line),
                                          CFieldAccess::Of(&CActorLineHolder::m_script)));
}

void CActorLineHolder::SetScript(int script)
{
  m_script = script;
  m_line = 0;
}

bool CActorLineHolder::IsUsable(CGameContext* game) const
{
  return m_mustBeOnTeam == 0 || IsOnTeam(game, m_actor);
}

IMPLEMENT_PERSISTENT(CActorLine, 1.0f, CPersistentObject)

void CActorLine::DeclareProperties(CPropertyBuilder<CActorLine>& p)
{
  p.ObjectArray("Line", &CActorLine::m_holders);
}

// The order of the holders is their priority. With holders for actors 5 and 2 that both need team
// membership and only 2 on the team, the second is returned; null means nobody can say the line.
CActorLineHolder* CActorLine::FindSpeaker(CGameContext* game) const
{
  for (std::uint32_t i = 0; i < m_holders.GetCount(); ++i) {
    if (m_holders[i].IsUsable(game)) {
      return &m_holders[i];
    }
  }
  return nullptr;
}

CActorLineHolder& CActorLine::AddHolder()
{
  auto* descriptor = static_cast<CObjectArrayProperty*>(GetStaticClassInfo()->FindProperty("Line"));
  descriptor->Resize(PropertyTarget(this), m_holders.GetCount() + 1);
  return m_holders[m_holders.GetCount() - 1];
}

IMPLEMENT_PERSISTENT(CScreenPlay, 1.0f, CGameScriptManager)

void CScreenPlay::DeclareProperties(CPropertyBuilder<CScreenPlay>& p)
{
  p.Byte("Pause Game When Run", &CScreenPlay::m_pauseGameWhenRun, 1);
  p.Object("Finished Action", &CScreenPlay::m_finishedAction, CAction::GetStaticClassInfo());
  p.Array("Required Actors/Required Actor", &CScreenPlay::m_requiredActors,
          ObjectElement("Required Actor", CRequiredActor::GetStaticClassInfo(), CRequiredActor::GetStaticClassInfo()));
  p.Array("Lines/Actor Lines", &CScreenPlay::m_lines,
          ObjectElement("Actor Line", CActorLine::GetStaticClassInfo(), CActorLine::GetStaticClassInfo()));
  p.Byte("Paused", &CScreenPlay::m_paused, 0, 0);
  // The default is the value before the first line; adding 1 wraps it to 0.
  p.Unsigned("Current Screen Play Line", &CScreenPlay::m_currentLine, 0xFFFFFFFFu, 0);
  p.Float("Current Screen Play Line Time", &CScreenPlay::m_currentLineTime, 0.0f, 0);
}

// Resumes only a pause this screenplay still holds, which keeps the game's pause count balanced.
// Clones that never started have nothing to give back.
CScreenPlay::~CScreenPlay()
{
  if (m_paused != 0 && GetGameContext() != nullptr) {
    GetGameContext()->ResumeGame();
    m_paused = 0;
  }
}

void CScreenPlay::AfterLoad()
{
  CGameScriptManager::AfterLoad();
  // The pause counter is the application's and is not saved: a screenplay
  // read with its pause held takes it again, so its destructor stays
  // balanced.
  if (m_paused != 0 && GetGameContext() != nullptr) {
    GetGameContext()->PauseGame();
  }
}

CRequiredActor& CScreenPlay::AddRequiredActor()
{
  return AppendOwned<CRequiredActor>(this, "Required Actor");
}

CActorLine& CScreenPlay::AddLine()
{
  return AppendOwned<CActorLine>(this, "Actor Lines");
}

// Both resting values of the current line, 0xFFFFFFFF before the start and the line count after
// the end, are out of range and give null.
CActorLine* CScreenPlay::GetLine(std::uint32_t index) const
{
  return index < m_lines.GetCount() ? m_lines[index].Get() : nullptr;
}

// Every entry must be met, while within an entry one actor is enough: entries {1, 2} and {3} need
// actor 3 together with 1 or 2. An empty list is met, but a null entry fails.
bool CScreenPlay::AreRequirementsMet(CGameContext* game) const
{
  for (std::uint32_t i = 0; i < m_requiredActors.GetCount(); ++i) {
    const CRequiredActor* required = m_requiredActors[i].Get();
    if (required == nullptr || !required->IsMet(game)) {
      return false;
    }
  }
  return true;
}

bool CScreenPlay::Advance()
{
  const std::uint32_t count = m_lines.GetCount();
  ++m_currentLine;
  while (m_currentLine < count) {
    const CActorLine* line = m_lines[m_currentLine].Get();
    if (line != nullptr && line->FindSpeaker(GetGameContext()) != nullptr) {
      return true;
    }
    ++m_currentLine;
  }
  return false;
}

void CScreenPlay::SendCurrentLine()
{
  const CActorLine* line = GetLine(m_currentLine);
  CGameContext* game = GetGameContext();
  // The speaker is looked up again here, so the choice follows the team as it is when the line is
  // sent.
  const CActorLineHolder* speaker = line != nullptr ? line->FindSpeaker(game) : nullptr;
  if (speaker != nullptr) {
    if (game != nullptr) {
      game->SendDialogLine(speaker->m_script, speaker->m_line, speaker->m_actor, HeadIconOf(game, speaker->m_actor),
                           -1);
    }
  }
  m_currentLineTime = kMinimumLineTime;
}

void CScreenPlay::Start()
{
  m_currentLine = 0xFFFFFFFFu;
  if (Advance()) {
    SendCurrentLine();
  } else {
    m_currentLine = m_lines.GetCount();
  }
  if (m_pauseGameWhenRun != 0) {
    if (CGameContext* game = GetGameContext()) {
      game->PauseGame();
      // Set only when a pause was really taken, since the destructor resumes on the strength of
      // this flag.
      m_paused = 1;
    }
  }
}

// Returns false when there is no dialog window or no line left. Otherwise it holds the current
// line until its minimum time has passed and the window is no longer visible.
bool CScreenPlay::Update(float seconds)
{
  CGameContext* game = GetGameContext();
  const CJWindow* window = game != nullptr ? game->GetDialogWindow() : nullptr;
  if (window == nullptr) {
    return false;
  }
  // In steps of 0.2 the initial 0.5 falls to 0.3, 0.1 and then below 0, so the third step is the
  // first to look at the window. Before that, a window that is not visible does not count as
  // closed.
  if (m_currentLineTime > 0.0f) {
    m_currentLineTime -= seconds;
  }
  if (m_currentLineTime > 0.0f) {
    return true;
  }
  if (window->IsVisible()) {
    return true;
  }
  if (!Advance()) {
    m_currentLine = m_lines.GetCount();
    return false;
  }
  SendCurrentLine();
  return true;
}

// Drops the remaining lines without sending them; the finished action is left to Finish.
void CScreenPlay::Skip()
{
  m_currentLine = m_lines.GetCount();
}

void CScreenPlay::Finish()
{
  // The action runs before the delete because it is owned by this screenplay and is given it as an
  // argument. A pause taken at the start is still held while it runs and ends in the destructor.
  if (CAction* action = m_finishedAction.Get()) {
    CGameContext* game = GetGameContext();
    CAction::Run(action, game != nullptr ? game->GetActiveLayer() : nullptr, nullptr, nullptr, nullptr, this,
                 &m_finishedAction);
  }
  delete this;
}

IMPLEMENT_PERSISTENT(CBanterManager, 1.0f, CGameScriptManager)

void CBanterManager::DeclareProperties(CPropertyBuilder<CBanterManager>& p)
{
  p.Array("Screen Play", &CBanterManager::m_screenPlays,
          ObjectElement("Screen Play", CScreenPlay::GetStaticClassInfo(), CScreenPlay::GetStaticClassInfo()));
}

CScreenPlay& CBanterManager::AddScreenPlay()
{
  return AppendOwned<CScreenPlay>(this, "Screen Play");
}

// Takes the first entry that is unused and whose requirements are met, marks it used and returns a
// clone that the caller must see finished or deleted. Marks go by position in the list, so
// reordering entries changes which ones an existing mark covers. Without live state nothing is
// marked, and only entries without required actors can qualify.
CScreenPlay* CBanterManager::PickScreenPlay(CGameContext* game)
{
  CLiveState* state = GetLiveState(game);
  for (std::uint32_t i = 0; i < m_screenPlays.GetCount(); ++i) {
    const int index = static_cast<int>(i);
    if (state != nullptr && state->IsBanterUsed(index)) {
      continue;
    }
    const CScreenPlay* entry = m_screenPlays[i].Get();
    if (entry == nullptr || !entry->AreRequirementsMet(game)) {
      continue;
    }
    if (state != nullptr) {
      state->SetBanterUsed(index);
    }
    // The running screenplay deletes itself in Finish, so it has to be a separate object from the
    // list's entry.
    auto* copy = static_cast<CScreenPlay*>(entry->Clone());
    copy->SetGameContext(game);
    return copy;
  }
  return nullptr;
}

IMPLEMENT_PERSISTENT(CAddBanterAction, 1.0f, COrvaneAction)

void CAddBanterAction::DeclareProperties(CPropertyBuilder<CAddBanterAction>& p)
{
  p.Object("Screen Play", &CAddBanterAction::m_screenPlay, CScreenPlay::GetStaticClassInfo(),
           CScreenPlay::GetStaticClassInfo());
}

bool CAddBanterAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  CGameContext* game = FindGameContext(layer, triggerPart);
  const CScreenPlay* screenPlay = m_screenPlay.Get();
  if (screenPlay == nullptr || !screenPlay->AreRequirementsMet(game)) {
    return false;
  }
  // Checked before cloning, so that no clone is made without a game to take it.
  if (game == nullptr) {
    return false;
  }
  // The action keeps its own screenplay and can hand out another clone the next time it runs.
  game->SetActiveProcess(static_cast<CScreenPlay*>(screenPlay->Clone()));
  return true;
}
