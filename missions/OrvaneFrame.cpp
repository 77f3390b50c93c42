/*
 * Declares the character data a portrait frame carries and holds the single table of such frames,
 * loaded from its folder on request. The gender, race and icon properties are given functions
 * rather than lists, so they can be declared before the lists are registered. The table is built
 * on the first call that asks for it, and its objects are deleted when the engine state is reset.
 */
#include "missions/OrvaneFrame.h"

#include "core/EngineState.h"
#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "items/ResourceTableLoaders.h"
#include "scripting/LenientEnumProperty.h"

IMPLEMENT_PERSISTENT(COrvaneFrame, 2.0f, CPersistentFrame)

CNamedList* FindCharacterList(const char* title)
{
  CNamedList* list = GetNamedListRegistry().FindList(title);
  if (list != nullptr) {
    return list;
  }
  // One shared empty list spares callers a null check. It is not registered, so a list registered
  // later under the title is found by the next call.
  static CDynamicNameList empty;
  return &empty;
}

namespace
{
// The descriptor takes a function without arguments, hence one small wrapper per title.
CNamedList* GenderList()
{
  return FindCharacterList("Character Gender");
}
CNamedList* RaceList()
{
  return FindCharacterList("Character Races");
}
CNamedList* IconList()
{
  return FindCharacterList("Character Icons");
}
} // namespace

void COrvaneFrame::DeclareProperties(CPropertyBuilder<COrvaneFrame>& p)
{
  p.Byte("Usable For New Characters", &COrvaneFrame::m_usableForNewCharacters, 1);
  p.AddDescriptor(
      new CLenientEnumProperty("Gender", CFieldAccess::Of(&COrvaneFrame::m_gender), &GenderList, nullptr, 0));
  p.AddDescriptor(new CLenientEnumProperty("Race", CFieldAccess::Of(&COrvaneFrame::m_race), &RaceList, nullptr, 0));
  p.AddDescriptor(
      new CLenientEnumProperty("Head Icon", CFieldAccess::Of(&COrvaneFrame::m_headIcon), &IconList, nullptr, 0));
  // Entry 0 of the game's model table is "!Unknown Model", the models'
  // default; as for an entity's model, a name the table lacks reads as it.
  p.AddDescriptor(new CIndexEnumProperty("Head Model", CFieldAccess::Of(&COrvaneFrame::m_headModel), 4,
                                         &GetModelTableList, 1, false));
  p.AddDescriptor(new CIndexEnumProperty("Body Model", CFieldAccess::Of(&COrvaneFrame::m_bodyModel), 4,
                                         &GetModelTableList, 1, false));
}

namespace
{
constexpr const char* kPortraitTitle = "Character Portraits";
constexpr const char* kPortraitFolder = "Character/Character Portraits";
} // namespace

CFrameTable& GetCharacterPortraitTable()
{
  static CFrameTable table(COrvaneFrame::GetStaticClassInfo(), kPortraitFolder);
  return table;
}

int LoadCharacterPortraitTable()
{
  return LoadFrameTable(GetCharacterPortraitTable(), kPortraitTitle, kPortraitFolder);
}

namespace
{
// The constant exists for its initialiser, which registers the reset at program start; the table
// itself is not touched until the reset runs.
const bool kPortraitTableResetAdded = AddEngineStateReset([] { GetCharacterPortraitTable().DeleteObjects(); });
} // namespace
