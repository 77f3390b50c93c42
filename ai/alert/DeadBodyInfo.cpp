/*
 * Stores a reference to a body together with a timeout that starts at 30 seconds; setting the body
 * leaves the timeout alone, and nothing here counts it down.
 */
#include "ai/alert/DeadBodyInfo.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CDeadBodyInfo, 1.0f, CPersistentObject)

void CDeadBodyInfo::DeclareProperties(CPropertyBuilder<CDeadBodyInfo>& p)
{
  p.ObjectRef("Dead Body", &CDeadBodyInfo::m_body, CLayerPart::GetStaticClassInfo(), 0);
  p.Float("Timeout", &CDeadBodyInfo::m_timeout, kRememberTime, 0);
}

CLayerPart* CDeadBodyInfo::GetBody() const
{
  return m_body.Get();
}

void CDeadBodyInfo::SetBody(CLayerPart* body)
{
  m_body.Set(body);
}
