#pragma once
// CClientTeamInfo: what the team bar shows of one roster member on this
// machine: selection (the head icon fading between grey and colour), the
// host's hover report, the blinking damage highlight, the health fraction
// and the frame of the static shown while the member is down. One record per
// roster member, in one global list keyed by the member id (the roster
// index); the host changes the records through its messages, and the team
// bar reads them.
// The record also speaks for the member: the select, damage, info and
// missions sounds and the fail responses of the member's voice folder, or,
// with voice-overs off, the matching lines of the member's dialog script.

#include "core/PersistentObject.h"
#include "graphics/GreyOutEffect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDialogScript;
class CSoundSample;
class CTeamMemberInfo;

class CClientTeamInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CClientTeamInfo)
public:
  CClientTeamInfo();
  ~CClientTeamInfo() override;

  // Binds the record to the roster member: the id, the voice banks of
  // "Character/Sounds/<full name>/", the "Class Icon" of the member's field
  // ("Interface/Team Bar/<field> Icon", -1 when the interface graphics lack
  // it) and the member's dialog script.
  void SetMember(int memberId);
  int GetMemberId() const { return m_memberId; }
  // The roster record of the member id in the running game's live state;
  // null without one.
  CTeamMemberInfo* GetMember() const;

  // One step: the icon's level, the hover strength and the damage blink.
  void Update(float seconds);
  void SetSelected(bool selected, bool playVoice);
  void SetHovering(bool hovering) { m_isHovering = hovering ? 1 : 0; }
  // A fall of health (to anything but 0) shows the damage highlight for 2 s
  // and speaks a damage sound unless the last one still plays; the fraction
  // is stored in every case.
  void ShowDamage(float fraction, bool show);

  // A random sound of the field's fail bank (of the generic one when the
  // field has none; a field index outside the field list counts as none).
  void PlayFailResponse(int field);
  void PlayGenericResponse();
  // The info sound "<name>.WAV", or the dialog-script line of that name.
  void PlayVoiceFile(const char* name);
  // The path of the missions bank's sound; empty without it.
  std::string GetMissionSoundPath(const char* name) const;

  bool IsSelected() const { return m_isSelected != 0; }
  bool IsHovering() const { return m_isHovering != 0; }
  float GetCurHovering() const { return m_curHovering; }
  bool GetDisplayDamage() const { return m_displayDamage != 0; }
  float GetDamageTime() const { return m_damageTime; }
  float GetPercentHps() const { return m_percentHps; }
  int GetClassIcon() const { return m_classIcon; }
  int GetStaticFrame() const { return m_staticFrame; }
  void SetStaticFrame(int frame) { m_staticFrame = frame; }
  CGreyOutEffect& GetIconBlitter() { return m_iconBlitter; }

private:
  void UpdateDamageBlink(float seconds);
  void OpenVoiceBanks();
  void RemoveVoiceBanks();
  // Plays the bank's sound, or with voice-overs off shows the script's line
  // "<key> <sound name without extension>"; the sample played, else null.
  CSoundSample* PlayBankSound(int bank, int index, const char* key);
  CSoundSample* PlayRandomSound(int bank, const char* key);
  void ShowScriptLine(const char* lineName, const std::string& voicePath) const;
  CDialogScript* FindDialogScript() const;

  std::uint8_t m_isSelected = 0;
  std::int32_t m_classIcon = -1;
  std::uint8_t m_displayDamage = 0;
  float m_damageTime = 0.0f;
  std::uint8_t m_isHovering = 0;
  float m_curHovering = 0.0f;
  std::int32_t m_staticFrame = 0;
  float m_blinkTime = 0.0f;
  float m_percentHps = 1.0f;
  // Not saved.
  int m_memberId = -1;
  CGreyOutEffect m_iconBlitter;
  std::string m_fullName;
  // Indices into the sound bank list; -1 for none.
  int m_selectBank = -1;
  int m_damageBank = -1;
  int m_infoBank = -1;
  int m_missionsBank = -1;
  int m_genericFailBank = -1;
  std::vector<int> m_fieldFailBanks;
  // The damage sound still speaking, so that a second hit does not talk over it.
  CSoundSample* m_damageVoice = nullptr;
};

// The global list of records, in the order they were made.
std::vector<std::unique_ptr<CClientTeamInfo>>& GetClientTeamInfoList();
// The position of the member's record in the list; -1 when absent.
int FindClientTeamInfo(int memberId);
// The member's record; null when absent.
CClientTeamInfo* GetClientTeamInfo(int memberId);
// The member's record, made, bound and appended when the list has none.
CClientTeamInfo* AddClientTeamInfo(int memberId);
// One step of every record.
void UpdateClientTeamInfos(float seconds);
// Deletes every record: the team is reset or the game session ends.
void DeleteClientTeamInfos();
