#include "ai/movement/DropItemAI.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CDropItemAI, 2.0f, CGotoPointAndDoActionAI)

void CDropItemAI::DeclareProperties(CPropertyBuilder<CDropItemAI>& p)
{
  if (auto* action = dynamic_cast<CObjectProperty*>(p.Find("Destination Action"))) {
    action->SetDefaultClassName("CDropItemAtTargetAction");
  }
}
