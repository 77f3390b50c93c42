/*
 * Turns drop settings found among the AI's own keys into settings of its destination action.
 * ReadUnknownKey offers each key to ReadDropKey if that action is a drop, swallows the drop keys
 * otherwise, and leaves the rest to the base class.
 */
#include "ai/movement/DropItemAI.h"

#include "ai/actions/DropItemAction.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "core/StringUtil.h"
#include "graphics/Model.h"

IMPLEMENT_PERSISTENT(CDropItemAI, 2.0f, CGotoPointAndDoActionAI)

void CDropItemAI::DeclareProperties(CPropertyBuilder<CDropItemAI>& p)
{
  if (auto* action = dynamic_cast<CObjectProperty*>(p.Find("Destination Action"))) {
    action->SetDefaultClassName("CDropItemAtTargetAction");
  }
}

void CDropItemAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // The cast also gives null for a destination action of another kind, so the drop action has to
  // be in place before these keys are read.
  auto* drop = dynamic_cast<CDropItemAction*>(GetDestinationAction());
  if (drop != nullptr && ReadDropKey(*drop, key, value)) {
    return;
  }
  const bool dropKey = CompareNoCase(key, "Model to Create") == 0 || CompareNoCase(key, "New Name") == 0 ||
                       CompareNoCase(key, "Deploy Sequence") == 0 || CompareNoCase(key, "Offset In Front Of") == 0;
  if (!dropKey) {
    CGotoPointAndDoActionAI::ReadUnknownKey(key, value, file);
  }
}

bool CDropItemAI::ReadDropKey(CDropItemAction& drop, const char* key, const char* value)
{
  CModelTable& models = GetModelTable();
  if (CompareNoCase(key, "Model to Create") == 0) {
    // A name the table lacks leaves entry 0: the choice never holds -1.
    const int index = models.Find(value);
    drop.SetModel(index >= 0 ? index : 0);
  } else if (CompareNoCase(key, "New Name") == 0) {
    drop.SetNewName(value);
  } else if (CompareNoCase(key, "Deploy Sequence") == 0) {
    // The sequence name is looked up in the model chosen so far, so "Model to Create" has to be
    // read before "Deploy Sequence".
    const int modelIndex = drop.GetModel();
    if (models.GetEntryCount() == 0 || models.IsItemLoading(modelIndex)) {
      // True marks the key as used although the sequence stays as it was: there is no loaded model
      // to search for the name.
      return true;
    }
    const CModel* model = models.GetModel(modelIndex);
    const int sequence = model != nullptr ? model->FindSequence(value) : -1;
    drop.SetDeploySequence(sequence >= 0 ? sequence : 0);
  } else if (CompareNoCase(key, "Offset In Front Of") == 0) {
    drop.SetOffsetInFrontOf(ParseFloatText(value));
  } else {
    return false;
  }
  return true;
}
