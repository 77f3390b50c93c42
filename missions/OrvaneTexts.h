#pragma once
// COrvaneTexts: the texts of the live state that the players read: the info
// text, revealed from its start beside its icon, how long the dialog window
// stays open for it, and the scanner read-out. The texts are saved with the
// live state, whose properties they are (COrvaneSaveData holds the fields);
// this role is what reads and changes them.

#include "core/RefString.h"
#include "ui/SlowText.h"

#include <cstdint>

class CDialogLine;
class CGameContext;

class COrvaneTexts
{
public:
  COrvaneTexts(CSlowText& infoString, std::uint32_t& infoIcon, float& infoTime, CRefString& scannerString)
      : m_infoString(infoString), m_infoIcon(infoIcon), m_infoTime(infoTime), m_scannerString(scannerString)
  {
  }
  COrvaneTexts(const COrvaneTexts&) = delete;
  COrvaneTexts& operator=(const COrvaneTexts&) = delete;

  // The scanner read-out ("Omnivex String").
  void SetScannerString(const char* text) { m_scannerString = text != nullptr ? text : ""; }
  const char* GetScannerString() const { return m_scannerString.GetText(); }
  CSlowText& GetInfoString() { return m_infoString; }
  // The text with its '$' object and '{' key tokens expanded becomes the info
  // text, revealed from its start; the icon is drawn beside it.
  void SetInfoText(const char* text, std::uint32_t icon, CGameContext* game = nullptr);
  // The same with the text of a dialog line (none: an empty text).
  void SetInfoTextRef(const CDialogLine* line, std::uint32_t icon, CGameContext* game = nullptr);
  // The part of the info text revealed so far.
  void GetInfoText(CRefString& text) const { m_infoString.GetVisibleText(text); }
  bool IsInfoTextComplete() const { return m_infoString.IsFinished(); }
  std::uint32_t GetInfoIcon() const { return m_infoIcon; }
  // "Info Time": how long the dialog window stays open once the line is
  // typed out and voiced.
  float GetInfoTime() const { return m_infoTime; }
  void SetInfoTime(float seconds) { m_infoTime = seconds; }
  // One step of play: more of the info text is revealed.
  void Advance(float step) { m_infoString.Advance(step); }

private:
  CSlowText& m_infoString;
  std::uint32_t& m_infoIcon;
  float& m_infoTime;
  CRefString& m_scannerString;
};
