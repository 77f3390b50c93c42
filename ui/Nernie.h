#pragma once
// CNernie: the base of the animated decorations that screens list in their
// layouts, written in the layout files by class name. The screen resets them
// when it opens, updates and draws them every step, and releases them when it
// closes. The kinds look their fonts, pictures and sequences up by the index
// their enumeration stores, loading them on first use; an entry that is still
// loading draws nothing.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

class CBlitter;
class CFont;
class CFrame;
class CFrameInterface;
class CNamedList;

class CNernie : public CPersistentObject
{
  DECLARE_PERSISTENT(CNernie)
public:
  // The screen opens.
  virtual void Reset() {}
  // The screen closes.
  virtual void Release() {}
  virtual void Draw(CFrameInterface* frame) = 0;
  virtual void Update(float /*seconds*/) {}
  void GetPosition(int& x, int& y) const;
  void SetPosition(int x, int y) { m_position = SIntPair{x, y}; }

  // The font table as the list of the kinds' "Font" choices.
  static CNamedList* GetFontList();
  // The font of a "Font" entry; null while it loads or without fonts.
  static CFont* GetFontAt(int entry);

protected:
  // Draws the image at the position; nothing without a target or an image
  // (an entry still loading, a frame missing from its sequence).
  void DrawAtPosition(CFrameInterface* target, CFrame* image, CBlitter* blitter) const;
  // A choice of an entry of a resource table: an empty name is entry 0, a
  // name the table lacks ends in the not-found report. A default name the
  // table lacks gives entry 0, so that data without that entry still loads.
  static CEnumProperty* MakeTableChoice(const char* name, const CFieldAccess& access, CEnumProperty::ListGetter list,
                                        const char* defaultName = nullptr);

private:
  SIntPair m_position{0, 0};
};
