/*
 * Registers the class without properties and leaves all behaviour to COrvaneAction.
 */
#include "scripting/actions/parts/ChangeStateAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CChangeStateAction, 1.0f, COrvaneAction)

void CChangeStateAction::DeclareProperties(CPropertyBuilder<CChangeStateAction>&) {}
