/*
 * Reveals a text by moving a fractional position over its characters. SetTextChars puts the
 * position at 0, Advance moves it by seconds times speed, and GetVisibleText cuts the text at the
 * position's whole part.
 */
#include "ui/SlowText.h"

#include "core/PropertyBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_PERSISTENT(CSlowText, 1.0f, CPersistentObject)

void CSlowText::DeclareProperties(CPropertyBuilder<CSlowText>& p)
{
  p.Float("Text Speed", &CSlowText::m_textSpeed, kDefaultSpeed).Unit("Chars/Sec");
  p.Unsigned("Text Len", &CSlowText::m_textLen, 0, 0);
  p.String("Text", &CSlowText::m_text, "", 0);
  p.Float("Cur Pos", &CSlowText::m_curPos, 0.0f, 0);
  p.Float("Last Pos", &CSlowText::m_lastPos, 0.0f, 0);
}

CSlowText::CSlowText()
{
  ResetProperties();
}

void CSlowText::SetTextChars(const char* text)
{
  m_text = text != nullptr ? text : "";
  m_textLen = static_cast<std::uint32_t>(std::strlen(m_text.GetText()));
  m_curPos = 0.0f;
}

void CSlowText::Advance(float seconds)
{
  // The position before the move is kept so that HasNewCharacter can compare the two. At speed 90,
  // 0.02 seconds from 0 give 1.8, which shows one character.
  m_lastPos = m_curPos;
  m_curPos = std::min(m_curPos + seconds * m_textSpeed, static_cast<float>(m_textLen));
}

void CSlowText::GetVisibleText(CRefString& out) const
{
  // A loaded length or position may disagree with the text: never past it.
  const std::size_t stored = std::strlen(m_text.GetText());
  const float whole = std::max(std::floor(m_curPos), 0.0f);
  const std::size_t shown = std::min<std::size_t>({stored, m_textLen, static_cast<std::size_t>(whole)});
  out = CRefString(m_text.GetText(), shown, "", 0);
}

bool CSlowText::HasNewCharacter() const
{
  // Only whole parts count: a move from 1.2 to 1.8 shows nothing new.
  return std::floor(m_curPos) != std::floor(m_lastPos);
}
