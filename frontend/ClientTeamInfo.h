#pragma once
// CClientTeamInfo: what the team bar shows of one roster member on this
// machine: selection (the head icon fading between grey and colour), the
// host's hover report, the blinking damage highlight, the health fraction
// and the frame of the static shown while the member is down. One record per
// roster member, in one global list keyed by the member id (the roster
// index); the host changes the records through its messages, and the team
// bar reads them.
//
// A first version: the member's voice banks and responses (select, damage,
// info, missions and fail sounds, the dialog-script lines shown instead with
// voice-overs off) and the team bar that draws the records come with the
// in-game interface.

#include "core/PersistentObject.h"
#include "graphics/GreyOutEffect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTeamMemberInfo;

class CClientTeamInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CClientTeamInfo)
public:
  CClientTeamInfo();
  ~CClientTeamInfo() override;

  // Binds the record to the roster member: the id, and the "Class Icon" of
  // the member's field ("Interface/Team Bar/<field> Icon", -1 when the
  // interface graphics lack it).
  void SetMember(int memberId);
  int GetMemberId() const { return m_memberId; }
  // The roster record of the member id in the running game's live state;
  // null without one.
  CTeamMemberInfo* GetMember() const;

  // One step: the icon's level, the hover strength and the damage blink.
  void Update(float seconds);
  void SetSelected(bool selected, bool playVoice);
  void SetHovering(bool hovering) { m_isHovering = hovering ? 1 : 0; }
  // A fall of health (to anything but 0) shows the damage highlight for 2 s;
  // the fraction is stored in every case.
  void ShowDamage(float fraction, bool show);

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
