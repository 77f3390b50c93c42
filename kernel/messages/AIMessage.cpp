/*
 * Maps type names to registry ids; checking a message against an unknown name registers that name
 * too.
 */
#include "kernel/messages/AIMessage.h"

#include "kernel/messages/MessageTypeRegistry.h"

CAIMessage::CAIMessage(const char* typeName) : m_type(CMessageTypeRegistry::GetTypeId(typeName)) {}

bool CAIMessage::IsType(const CAIMessage& message, const char* name)
{
  return message.m_type == CMessageTypeRegistry::GetTypeId(name);
}
