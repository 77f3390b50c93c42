/*
 * Keeps the records behind the team bar and turns selection, hits and fail responses into
 * highlights, speech or dialog text. AddClientTeamInfo resets a new record's properties and then
 * binds it with SetMember; until that call the bank indices are -1 and there is nothing to speak.
 * Events such as ShowDamage set flags and timers, which UpdateClientTeamInfos moves on at every
 * step. Sounds come from the shared bank list, and the voice-over setting is read at each request,
 * giving a sample, a script line or, for select and damage sounds, silence. An engine state reset
 * empties the list.
 */
#include "frontend/hud/ClientTeamInfo.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/RefString.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "graphics/FrameTable.h"
#include "missions/ClientTeamInfoCreator.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "missions/actions/MissionGame.h"
#include "rules/CharacterLists.h"
#include "rules/DialogScript.h"
#include "scripting/LenientEnumProperty.h"
#include "sound/SoundBankList.h"
#include "sound/SoundSample.h"
#include "sound/SoundSettings.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_PERSISTENT(CClientTeamInfo, 1.0f, CPersistentObject)

namespace
{
// The head icon fades between grey and colour in 1 / 4 s.
constexpr float kIconFadeRate = 4.0f;
constexpr float kIconMinimumBrightness = 0.5f;
// The hover highlight fades in and out in 1 / 4 s.
constexpr float kHoverFadeRate = 4.0f;
constexpr float kDamageDisplaySeconds = 2.0f;
constexpr float kDamageBlinkSeconds = 0.25f;

bool ArePlayingVoiceovers()
{
  return SSoundSettings::Read().playVoiceovers;
}

CNamedList* InterfaceGraphicsList()
{
  return &GetInterfaceGraphicsTable();
}

// Both constants exist for their initialisers, which register the callbacks at static
// initialisation. The comma expression makes this one true whatever the call returns.
const bool kClientTeamInfoCreatorSet = (SetClientTeamInfoCreator([](int id) { AddClientTeamInfo(id); }), true);
const bool kClientTeamInfoResetAdded = AddEngineStateReset(&DeleteClientTeamInfos);
} // namespace

// The member id, name and bank indices are not declared here, so restoring the properties does not
// bind a record; SetMember does that.
void CClientTeamInfo::DeclareProperties(CPropertyBuilder<CClientTeamInfo>& p)
{
  using C = CClientTeamInfo;
  p.Byte("Is Selected", &C::m_isSelected);
  // No default entry: an empty name reads back as -1, none.
  p.AddDescriptor(
      new CLenientEnumProperty("Class Icon", CFieldAccess::Of(&C::m_classIcon), &InterfaceGraphicsList, "", -1));
  p.Byte("Display Damage", &C::m_displayDamage);
  p.Float("Damage Time", &C::m_damageTime).Unit("Seconds");
  p.Byte("Is Hovering", &C::m_isHovering);
  p.Float("Cur Hovering", &C::m_curHovering, 0.0f, 1, 0.0f, 1.0f);
  p.Int("Static Frame", &C::m_staticFrame);
  p.Float("Blink Time", &C::m_blinkTime).Unit("Seconds");
  p.Float("Percent HPS", &C::m_percentHps, 1.0f);
}

CClientTeamInfo::CClientTeamInfo() : m_iconBlitter(1.0f, kIconFadeRate)
{
  m_iconBlitter.SetParams(0.0f, kIconMinimumBrightness);
  m_iconBlitter.SetTarget(0.0f);
}

CClientTeamInfo::~CClientTeamInfo()
{
  RemoveVoiceBanks();
}

// The id is stored first because GetMember looks up by it, and the full name before OpenVoiceBanks
// and FindDialogScript, which both build on it. Clearing the old values up front means that an
// unknown member ends with no icon, no name and no banks rather than those of the previous one.
void CClientTeamInfo::SetMember(int memberId)
{
  m_memberId = memberId;
  m_classIcon = -1;
  m_damageVoice = nullptr;
  m_fullName.clear();
  const CTeamMemberInfo* member = GetMember();
  if (member != nullptr) {
    CRefString fullName;
    member->GetFullName(fullName);
    m_fullName = fullName.GetText();
  }
  OpenVoiceBanks();
  // Loaded now, so that the first response shown as text does not wait for it.
  FindDialogScript();
  const char* field = member != nullptr ? GetCharacterFieldTable().GetName(member->GetField()) : nullptr;
  if (field == nullptr) {
    return;
  }
  CRefString iconName("Interface/Team Bar/");
  iconName += field;
  iconName += " Icon";
  m_classIcon = GetInterfaceGraphicsTable().Find(iconName.GetText());
  if (m_classIcon >= 0) {
    GetInterfaceGraphicsTable().GetFrame(m_classIcon);
  }
}

// Dropping the old banks first lets a record be bound again without piling up fail banks. With an
// empty name it stops there, leaving every index at -1.
void CClientTeamInfo::OpenVoiceBanks()
{
  RemoveVoiceBanks();
  if (m_fullName.empty()) {
    return;
  }
  CSoundBankList& banks = GetSoundBankList();
  const std::string voiceFolder = "Character/Sounds/" + m_fullName + "/";
  m_selectBank = banks.FindOrLoad((voiceFolder + "Select").c_str());
  m_infoBank = banks.FindOrLoad((voiceFolder + "Info").c_str());
  m_damageBank = banks.FindOrLoad((voiceFolder + "Damage").c_str());
  m_missionsBank = banks.FindOrLoad((voiceFolder + "Missions").c_str());
  const std::string failFolder = voiceFolder + "Fail/";
  CDefinitionTable& fields = GetCharacterFieldTable();
  for (int field = 0; field < fields.GetEntryCount(); ++field) {
    // Pushed for every field, whatever index comes back, so that a position in the vector equals
    // the field's index in the table; PlayFailResponse relies on this.
    m_fieldFailBanks.push_back(banks.FindOrLoad((failFolder + fields.GetName(field)).c_str()));
  }
  m_genericFailBank = banks.FindOrLoad((failFolder + "Generic").c_str());
}

// Runs on rebinding and from the destructor. The indices go back to -1 so that a later call does
// not remove the same bank twice, and the damage voice is forgotten because it came from one of
// these banks.
void CClientTeamInfo::RemoveVoiceBanks()
{
  CSoundBankList& banks = GetSoundBankList();
  for (int* bank : {&m_selectBank, &m_infoBank, &m_damageBank, &m_missionsBank, &m_genericFailBank}) {
    banks.RemoveBank(*bank);
    *bank = -1;
  }
  for (int bank : m_fieldFailBanks) {
    banks.RemoveBank(bank);
  }
  m_fieldFailBanks.clear();
  m_damageVoice = nullptr;
}

CDialogScript* CClientTeamInfo::FindDialogScript() const
{
  CDialogScriptTable& scripts = GetDialogScriptTable();
  const int index = m_fullName.empty() ? -1 : scripts.Find(m_fullName.c_str());
  return index >= 0 ? scripts.GetScript(index) : nullptr;
}

// Looked up afresh at each call instead of being cached, since a record can exist while no mission
// state does; callers must handle null.
CTeamMemberInfo* CClientTeamInfo::GetMember() const
{
  const COrvaneSaveData* state = FindMissionState(nullptr, nullptr);
  return state != nullptr ? state->GetTeam().GetRosterMember(m_memberId) : nullptr;
}

void CClientTeamInfo::Update(float seconds)
{
  m_iconBlitter.Update(seconds);
  const float hoverStep = kHoverFadeRate * seconds;
  // The clamps absorb the overshoot of a step: at 0.9 with a step of 0.1 s, 0.9 + 0.4 becomes 1.
  m_curHovering =
      m_isHovering != 0 ? std::min(1.0f, m_curHovering + hoverStep) : std::max(0.0f, m_curHovering - hoverStep);
  UpdateDamageBlink(seconds);
}

// The highlight toggles each time the blink timer runs out, until the damage time reaches exactly
// 0, which the clamp guarantees; the following update then turns it off. With steps of 0.1 s the
// timer goes 0.25, 0.15, 0.05, -0.05, so the third step toggles. The timer restarts at the full
// 0.25, dropping the overshoot, so long steps slow the blinking.
void CClientTeamInfo::UpdateDamageBlink(float seconds)
{
  if (m_damageTime == 0.0f) {
    m_displayDamage = 0;
    return;
  }
  m_damageTime = std::max(0.0f, m_damageTime - seconds);
  m_blinkTime -= seconds;
  if (m_blinkTime > 0.0f) {
    return;
  }
  m_blinkTime = kDamageBlinkSeconds;
  m_displayDamage = m_displayDamage != 0 ? 0 : 1;
}

// The old state is not compared, so selecting a member who is already selected speaks again if
// playVoice is set.
void CClientTeamInfo::SetSelected(bool selected, bool playVoice)
{
  m_isSelected = selected ? 1 : 0;
  m_iconBlitter.SetTarget(selected ? 1.0f : 0.0f);
  if (selected && playVoice && ArePlayingVoiceovers()) {
    PlayRandomSound(m_selectBank, nullptr);
  }
}

void CClientTeamInfo::ShowDamage(float fraction, bool show)
{
  // A fall from 1.0 to 0.6 passes, while a rise from 0.6 to 0.8 or a fall to 0 only stores the
  // fraction.
  if (show && fraction != 0.0f && fraction < m_percentHps) {
    m_displayDamage = 1;
    // A hit during a running highlight extends the time to 2 s again but leaves the blink timer
    // alone, so that rapid hits do not hold back the next toggle.
    if (m_damageTime == 0.0f) {
      m_blinkTime = kDamageBlinkSeconds;
    }
    m_damageTime = kDamageDisplaySeconds;
    const bool stillSpeaking = m_damageVoice != nullptr && m_damageVoice->CheckPlaying();
    if (!stillSpeaking && ArePlayingVoiceovers()) {
      if (CSoundSample* voice = PlayRandomSound(m_damageBank, nullptr)) {
        m_damageVoice = voice;
      }
    }
  }
  m_percentHps = fraction;
}

// A null key means that the sound has no script line: it is played without looking at the
// voice-over setting, so such callers check the setting themselves. An empty bank gives null
// before a random number is drawn.
CSoundSample* CClientTeamInfo::PlayRandomSound(int bank, const char* key)
{
  const int count = GetSoundBankList().GetSoundCount(bank);
  if (count <= 0) {
    return nullptr;
  }
  const int index = static_cast<int>(GetSharedRandom().RandomInt(static_cast<std::uint32_t>(count)));
  if (key == nullptr) {
    return GetSoundBankList().PlaySoundAt(bank, index);
  }
  return PlayBankSound(bank, index, key);
}

CSoundSample* CClientTeamInfo::PlayBankSound(int bank, int index, const char* key)
{
  CSoundBankList& banks = GetSoundBankList();
  if (ArePlayingVoiceovers()) {
    return banks.PlaySoundAt(bank, index);
  }
  const char* soundName = banks.GetSoundName(bank, index);
  if (soundName == nullptr) {
    return nullptr;
  }
  // The script names its lines without the extension: key "Generic" and sound "No2.WAV" look up
  // "Generic No2".
  const std::string stem = std::filesystem::path(soundName).stem().string();
  ShowScriptLine((std::string(key) + " " + stem).c_str(), banks.GetSoundPath(bank, soundName));
  return nullptr;
}

// Without a script, a matching line or the in-game commands nothing is shown. A missing member
// does not stop the text; the head icon is then 0.
void CClientTeamInfo::ShowScriptLine(const char* lineName, const std::string& voicePath) const
{
  const CDialogScript* script = FindDialogScript();
  const CDialogLine* line = script != nullptr ? script->FindLine(lineName) : nullptr;
  CInGameCommands* commands = GetInGameCommands();
  if (line == nullptr || commands == nullptr) {
    return;
  }
  const CTeamMemberInfo* member = GetMember();
  commands->ShowDialogText(line, voicePath.c_str(), member != nullptr ? member->GetHeadIcon() : 0);
}

// An index outside the vector becomes bank -1, and a field bank without sounds falls back to the
// generic one. The field's name is passed as the key, so text lines differ by field.
void CClientTeamInfo::PlayFailResponse(int field)
{
  const bool known = field >= 0 && field < static_cast<int>(m_fieldFailBanks.size());
  const int fieldBank = known ? m_fieldFailBanks[static_cast<std::size_t>(field)] : -1;
  if (GetSoundBankList().GetSoundCount(fieldBank) > 0) {
    PlayRandomSound(fieldBank, GetCharacterFieldTable().GetName(field));
  } else {
    PlayGenericResponse();
  }
}

void CClientTeamInfo::PlayGenericResponse()
{
  PlayRandomSound(m_genericFailBank, "Generic");
}

void CClientTeamInfo::PlayVoiceFile(const char* name)
{
  if (name == nullptr) {
    return;
  }
  const std::string soundName = std::string(name) + ".WAV";
  if (ArePlayingVoiceovers()) {
    GetSoundBankList().PlaySound(m_infoBank, soundName.c_str());
  } else {
    ShowScriptLine(name, GetSoundBankList().GetSoundPath(m_infoBank, soundName.c_str()));
  }
}

// The name is used as given, extension included, unlike in PlayVoiceFile, which appends ".WAV".
std::string CClientTeamInfo::GetMissionSoundPath(const char* name) const
{
  return name != nullptr ? GetSoundBankList().GetSoundPath(m_missionsBank, name) : std::string();
}

std::vector<std::unique_ptr<CClientTeamInfo>>& GetClientTeamInfoList()
{
  // A record gives its voice banks back to the bank list when the program
  // ends: the list is made before the records, so that it outlives them.
  static std::vector<std::unique_ptr<CClientTeamInfo>>& records =
      []() -> std::vector<std::unique_ptr<CClientTeamInfo>>& {
    GetSoundBankList();
    static std::vector<std::unique_ptr<CClientTeamInfo>> list;
    return list;
  }();
  return records;
}

int FindClientTeamInfo(int memberId)
{
  const auto& records = GetClientTeamInfoList();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i]->GetMemberId() == memberId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CClientTeamInfo* GetClientTeamInfo(int memberId)
{
  const int position = FindClientTeamInfo(memberId);
  return position >= 0 ? GetClientTeamInfoList()[static_cast<std::size_t>(position)].get() : nullptr;
}

// Adding a member twice returns the first record unchanged, without binding it again.
CClientTeamInfo* AddClientTeamInfo(int memberId)
{
  if (CClientTeamInfo* existing = GetClientTeamInfo(memberId)) {
    return existing;
  }
  auto record = std::make_unique<CClientTeamInfo>();
  // Must precede SetMember, because the class icon is itself a property and a later reset would
  // wipe it.
  record->ResetProperties();
  record->SetMember(memberId);
  // Growing the vector moves only the owning pointers, so record addresses handed out earlier stay
  // valid until DeleteClientTeamInfos.
  GetClientTeamInfoList().push_back(std::move(record));
  return GetClientTeamInfoList().back().get();
}

void UpdateClientTeamInfos(float seconds)
{
  for (const auto& record : GetClientTeamInfoList()) {
    record->Update(seconds);
  }
}

void DeleteClientTeamInfos()
{
  GetClientTeamInfoList().clear();
}
