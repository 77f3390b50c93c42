/*
 * Defines the logging action's persistent-class parts; it declares no properties.
 */
#include "kit/entities/EntityTestSupport.h"

namespace EntityTest
{
IMPLEMENT_PERSISTENT(CLoggingAction, 1.0f, CAction)
void CLoggingAction::DeclareProperties(CPropertyBuilder<CLoggingAction>&) {}
} // namespace EntityTest
