/*
 * Draws a translated text at the nernie's position, with the font, justification and wrap width
 * taken from its declared properties.
 */
#include "ui/StaticTextNernie.h"

#include "core/LocalizedTextTable.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Font.h"

IMPLEMENT_PERSISTENT(CStaticTextNernie, 1.0f, CNernie)

void CStaticTextNernie::DeclareProperties(CPropertyBuilder<CStaticTextNernie>& p)
{
  p.String("Text", &CStaticTextNernie::m_text, "");
  p.AddDescriptor(MakeTableChoice("Font", CFieldAccess::Of(&CStaticTextNernie::m_font), &GetFontList, "Small Blue"));
  p.Enum("Justification", &CStaticTextNernie::m_justification, &GetJustificationList, "Left");
  p.Unsigned("Wrap Width", &CStaticTextNernie::m_wrapWidth, 0);
}

CStaticTextNernie::CStaticTextNernie()
{
  ResetProperties();
}

CNamedList* CStaticTextNernie::GetJustificationList()
{
  // The numbers are the values m_justification holds and Draw passes to the font. Table and list
  // are static because callers get a pointer that must outlive the call.
  static const SNamedRecord kJustifications[] = {
      {0, "Left", nullptr}, {1, "Center", nullptr}, {2, "Right", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(kJustifications);
  return &list;
}

void CStaticTextNernie::Draw(CFrameInterface* frame)
{
  CFont* font = GetFontAt(m_font);
  // Without a frame, or without a font for m_font, nothing is drawn.
  if (frame == nullptr || font == nullptr) {
    return;
  }
  int x = 0;
  int y = 0;
  GetPosition(x, y);
  // Translated at each draw, so m_text itself keeps the untranslated text.
  const char* text = Translate(m_text.GetText());
  if (m_wrapWidth == 0) {
    font->DrawString(frame, x, y, text, m_justification);
  } else {
    font->DrawWrapped(frame, x, y, text, static_cast<int>(m_wrapWidth), 0, m_justification);
  }
}
