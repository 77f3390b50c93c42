#include "ui/ControlMapper.h"

void CControlMapper::Update(bool, bool)
{
  ++m_updateCount;
}
