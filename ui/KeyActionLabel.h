#pragma once
// The tooltip text of a key action (its translated name, " (", its keys and
// ")"), which the interface buttons show. The game owns the control mapper
// that names the keys: it registers the function while it lives; without
// one the label is empty.

#include <string>

using KeyActionLabelFunction = void (*)(int keyAction, std::string& label);

void SetKeyActionLabelFunction(KeyActionLabelFunction function);
KeyActionLabelFunction GetKeyActionLabelFunction();
// The label of the key action; empty without a registered function.
std::string GetKeyActionLabel(int keyAction);
