/*
 * Records the calls and messages an AI receives, in order, then passes notifications on to the
 * base AI, and messages too unless a listed name claims them.
 */
#include "kit/kernel/MessageSpyAI.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

IMPLEMENT_PERSISTENT(CMessageSpyAI, 1.0f, CLayerPartAI)

void CMessageSpyAI::DeclareProperties(CPropertyBuilder<CMessageSpyAI>&) {}

bool CMessageSpyAI::Begin(CLayerPart*)
{
  calls.emplace_back("Begin");
  return true;
}

void CMessageSpyAI::Update(CLayerPart*, float)
{
  calls.emplace_back("Update");
  if (finishOnUpdate) {
    MarkForDeletion();
  }
}

bool CMessageSpyAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  const char* name = CMessageTypeRegistry::GetTypeName(message.GetType());
  // A type the registry has no name for is logged as an empty string, which keeps one entry per
  // message, and it can never match a handled name.
  messages.emplace_back(name != nullptr ? name : "");
  for (const std::string& handled : handledNames) {
    if (name != nullptr && CompareNoCase(handled.c_str(), name) == 0) {
      message.SetHandled(true);
      return true;
    }
  }
  return CLayerPartAI::HandleMessage(owner, message);
}

void CMessageSpyAI::Notify(CPersistentObject* sender, const char* text)
{
  calls.push_back(std::string("Notify ") + (text != nullptr ? text : ""));
  CLayerPartAI::Notify(sender, text);
}
