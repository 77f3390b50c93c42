#pragma once
// CDialogLineProperty: a choice of one line of a dialog script, where the
// script is chosen by another field of the same owner (an index into the
// "Dialog Scripts" table). The field holds the line's index; its text is the
// line's name. Each owner class that offers such a choice gives the property
// its own script-index field.

#include "core/Property.h"
#include "graphics/Model.h"

class CDialogScript;

class CDialogLineProperty : public CIndexEnumProperty
{
public:
  // lineAccess: the line index; scriptAccess: the owner's int32 script index.
  CDialogLineProperty(const char* name, const CFieldAccess& lineAccess, const CFieldAccess& scriptAccess,
                      uint32_t flags = 1);
  CProperty* Clone() const override { return new CDialogLineProperty(*this); }
  // The owner's script, or an empty list when there is none.
  CNamedList* GetNamedList(void* object) override;

  // The script whose lines the owner chooses from: an index at or beyond the
  // table's size reads entry 0, a script still loading answers null, one not
  // loaded yet is loaded now.
  CDialogScript* FindScript(void* object) const;

private:
  CFieldAccess m_scriptAccess;
};
