/*
 * Sends a map file name as a counted run of bytes and, on receipt, passes it to LoadMap only if
 * IsSafeMapName accepts it and the handler knows the map. The subclass's SwitchesMap supplies the
 * flag for that call.
 */
#include "game/messages/MapNameMessage.h"

#include <cstdint>
#include <cstring>
#include <string>

bool IsSafeMapName(const char* name)
{
  if (name == nullptr || name[0] == '\0' || std::strlen(name) > CMapNameMessage::kMaxMapNameLength) {
    return false;
  }
  // The empty check above makes name[1] readable: for a one-letter name it is the terminator. A
  // drive path such as "c:x" is refused here.
  if (name[0] == '/' || name[0] == '\\' || (name[1] == ':')) {
    return false;
  }
  const char* part = name;
  for (const char* c = name;; ++c) {
    if (*c == '/' || *c == '\\' || *c == '\0') {
      // Only a part of exactly two dots is refused: "a/../b" fails at its second slash, while
      // "a..b" passes.
      if (c - part == 2 && part[0] == '.' && part[1] == '.') {
        return false;
      }
      if (*c == '\0') {
        return true;
      }
      part = c + 1;
    } else if (static_cast<unsigned char>(*c) < 32 || *c == 127) {
      return false;
    }
  }
}

bool CMapNameMessage::Write(CNetPacket& packet, const char* name) const
{
  const std::size_t length = name != nullptr ? std::strlen(name) : 0;
  if (length > kMaxMapNameLength || !WriteType(packet)) {
    return false;
  }
  packet.WriteShort(static_cast<std::uint16_t>(length));
  packet.WriteBytes(name, static_cast<std::uint32_t>(length));
  return true;
}

bool CMapNameMessage::ReadAndApply(CNetPacket& packet, IHostReportHandler* handler)
{
  std::uint16_t length = 0;
  if (!packet.ReadShort(length) || !FitsInPacket(packet, length, 1)) {
    return false;
  }
  std::string name(length, '\0');
  packet.ReadBytes(name.data(), length);
  // A name holding a terminator ends there, as a C string would.
  name.resize(std::strlen(name.c_str()));
  if (handler != nullptr && IsSafeMapName(name.c_str()) && handler->IsKnownMap(name.c_str())) {
    handler->LoadMap(name.c_str(), SwitchesMap());
  }
  return true;
}
