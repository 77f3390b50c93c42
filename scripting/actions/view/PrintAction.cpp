/*
 * Passes the stored text and display method to the game reached through the layer or the trigger
 * part, and answers true even when there is no game to show the line.
 */
#include "scripting/actions/view/PrintAction.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Frame.h"
#include "kernel/GameContext.h"
#include "scripting/LenientEnumProperty.h"
#include "ui/OnScreenTextList.h"

IMPLEMENT_PERSISTENT(CPrintAction, 1.0f, CAction)

CNamedList* CPrintAction::GetDisplayMethodList()
{
  // Both objects are static since a pointer to the list leaves the function; the nameless second
  // row ends the table.
  static const SNamedRecord records[] = {{0, "Debug", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CPrintAction::DeclareProperties(CPropertyBuilder<CPrintAction>& p)
{
  p.CharString("Text", &CPrintAction::m_text, nullptr);
  // The declared default "Ship" is no entry of the list: a new action holds
  // -1, the answer of the failed lookup.
  p.AddDescriptor(new CLenientEnumProperty("Display Method", CFieldAccess::Of(&CPrintAction::m_displayMethod),
                                           &CPrintAction::GetDisplayMethodList, "Ship", -1));
}

bool CPrintAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*)
{
  CGameContext* game = FindGameContext(layer, triggerPart);
  if (game == nullptr) {
    return true;
  }
  // The method goes on unchecked, so a new action passes its -1 here.
  game->AddMessageLine(m_text.Get(), m_displayMethod, static_cast<float>(game->GetViewWidth()));
  return true;
}
