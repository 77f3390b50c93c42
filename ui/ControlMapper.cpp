#include "ui/ControlMapper.h"

void CControlMapper::Update(bool, int)
{
  ++m_updateCount;
}
