#pragma once
// COmnivexDialogAction: a dialog line shown as a scanner text. Its macros are
// expanded with the trigger part and instigator, and the text goes to the
// player whose selection holds the instigator (every player when the
// instigator is no character or nobody has it selected).

#include "scripting/dialog/DialogActionBase.h"

class COmnivexDialogAction : public CDialogActionBase
{
  DECLARE_PERSISTENT(COmnivexDialogAction)
public:
  bool ShowText(const char* text, CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator, int extra) override;
};

// The player whose selection holds the part when it is a character; -1
// (every player) otherwise.
int FindScannerPlayer(CLayerPart* instigator);
