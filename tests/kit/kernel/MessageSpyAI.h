#pragma once
// CMessageSpyAI: an AI that writes down the name of every message offered to
// it and of its Begin, Update and Notify calls, and handles the message
// names it is told to (setting the handled flag). Registered, so that it can
// be created by name, saved and loaded like every AI.

#include "kernel/LayerPartAI.h"

#include <string>
#include <vector>

class CMessageSpyAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CMessageSpyAI)
public:
  CMessageSpyAI() = default;
  // Handles messages of that name (compared without regard to case).
  explicit CMessageSpyAI(const char* handledName) { handledNames.emplace_back(handledName); }

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void Notify(CPersistentObject* sender, const char* text) override;

  // The names of the messages offered, in order.
  std::vector<std::string> messages;
  // "Begin", "Update" and "Notify <text>", in order.
  std::vector<std::string> calls;
  std::vector<std::string> handledNames;
  // Marks itself for deletion in its next Update.
  bool finishOnUpdate = false;
};
