#pragma once
// CQueryAITypeMessage: "Query AI Type", asking the AIs of a part for an AI of
// a class. An AI of that class, or one that holds such an AI (a combinator),
// answers by filling the answer slot, setting the handled flag and returning
// true from its HandleMessage.

#include "kernel/messages/AIMessage.h"
#include "kernel/messages/MessageTypeRegistry.h"

#include <cstdint>

class CAIBase;
class CClassInfo;

class CQueryAITypeMessage : public CAIMessage
{
public:
  static constexpr const char* kTypeName = "Query AI Type";

  explicit CQueryAITypeMessage(const CClassInfo* classAsked) : CAIMessage(TypeId()), m_classAsked(classAsked) {}

  // Looked up once: parts ask for AIs by message often.
  static std::uint32_t TypeId()
  {
    static const std::uint32_t id = CMessageTypeRegistry::GetTypeId(kTypeName);
    return id;
  }

  const CClassInfo* GetClassAsked() const { return m_classAsked; }
  CAIBase* GetAnswer() const { return m_answer; }
  void SetAnswer(CAIBase* answer) { m_answer = answer; }

private:
  const CClassInfo* m_classAsked;
  CAIBase* m_answer = nullptr;
};
