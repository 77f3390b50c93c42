/*
 * Keeps one reserved message per name in a map that lives for the whole run.
 */
#include "net/ReservedNetMessage.h"

#include <map>
#include <memory>
#include <string>

CReservedNetMessage& CReservedNetMessage::Named(const char* name, bool createsPart)
{
  static std::map<std::string, std::unique_ptr<CReservedNetMessage>> messages;
  std::unique_ptr<CReservedNetMessage>& message = messages[name];
  if (!message) {
    // Only the first call for a name sets createsPart. The message keeps the pointer itself, so
    // the name must outlive it, as a literal does.
    message = std::make_unique<CReservedNetMessage>(name, createsPart);
  }
  return *message;
}
