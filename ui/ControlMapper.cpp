#include "ui/ControlMapper.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"

CControlMapper::CControlMapper(int player) : m_mouseAllowed(player == 0) {}

void CControlMapper::Update(bool, int)
{
  ++m_updateCount;
}

void CControlMapper::Bind(int index, int key, int modifier, std::uint32_t joystickMask, std::uint32_t mouseMask)
{
  if (index < 0) {
    return;
  }
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (static_cast<int>(i) == index) {
      continue;
    }
    SRecord& other = m_records[i];
    if (other.key == key && other.modifier == modifier) {
      other.key = 0;
      other.modifier = 0;
    }
    if (other.joystickMask == joystickMask) {
      other.joystickMask = 0;
    }
    if (other.mouseMask == mouseMask) {
      other.mouseMask = 0;
    }
  }
  if (static_cast<std::size_t>(index) >= m_records.size()) {
    m_records.resize(static_cast<std::size_t>(index) + 1);
  }
  m_records[static_cast<std::size_t>(index)] = SRecord{key, modifier, joystickMask, mouseMask};
}

void CControlMapper::DescribeBinding(int index, std::string& out) const
{
  out.clear();
  if (index < 0 || static_cast<std::size_t>(index) >= m_records.size()) {
    return;
  }
  const SRecord& record = m_records[static_cast<std::size_t>(index)];
  if (record.key != 0) {
    if (record.modifier != 0) {
      out += CKeyboardState::GetKeyName(record.modifier);
      out += "+";
    }
    out += CKeyboardState::GetKeyName(record.key);
    out += ", ";
  }
  if (record.mouseMask != 0 && m_mouseAllowed) {
    bool first = true;
    for (int bit = 0; bit <= 4; ++bit) {
      if ((record.mouseMask & (1u << bit)) == 0) {
        continue;
      }
      if (!first) {
        out += "+";
      }
      first = false;
      if (bit == 3) {
        out += Translate("Wheel Down");
      } else if (bit == 4) {
        out += Translate("Wheel Up");
      } else {
        out += Translate("Mouse Button");
        out += " ";
        out += std::to_string(bit + 1);
      }
    }
    if (!first) {
      out += ", ";
    }
  }
  if (out.size() >= 2) {
    out.resize(out.size() - 2);
  }
}
