#pragma once
// Small parts and AIs for the layer part tests: a part with a settable
// position and facing, and AIs that log what the part calls on them.

#include "kernel/AIBase.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"

#include <string>
#include <utility>
#include <vector>

class CTestPart : public CLayerPart
{
public:
  explicit CTestPart(float x = 0.0f, float y = 0.0f, float facing = 0.0f) : m_position{x, y}, m_facing(facing) {}
  void GetPosition(SFloatPair& position) const override { position = m_position; }
  void SetPosition(float x, float y) override { m_position = {x, y}; }
  float GetFacing() const override { return m_facing; }
  bool GetBounds(CRect& bounds, int, int) override
  {
    bounds = CRect(static_cast<int>(m_position.x) - 2, static_cast<int>(m_position.y) - 3,
                   static_cast<int>(m_position.x) + 2, static_cast<int>(m_position.y) + 3);
    return true;
  }

  SFloatPair m_position;
  float m_facing;
};

// Logs each call as "<name>.<operation>" into a shared log.
class CLoggingAI : public CAIBase
{
public:
  CLoggingAI(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  ~CLoggingAI() override { Log("deleted"); }

  void OnAttach(CLayerPart*) override { Log("attach"); }
  bool Begin(CLayerPart*) override
  {
    Log("begin");
    return true;
  }
  void Update(CLayerPart* owner, float) override
  {
    Log("update");
    if (m_onUpdate) {
      m_onUpdate(owner, this);
    }
  }
  void UpdateMotion(CLayerPart*, float) override { Log("motion"); }
  void MidUpdateHook(CLayerPart*, float) override { Log("hook"); }
  bool HandleMessage(CLayerPart*, CAIMessage&) override
  {
    Log("message");
    return m_handles;
  }

  void Log(const char* what) { m_log.push_back(m_name + "." + what); }

  std::vector<std::string>& m_log;
  std::string m_name;
  bool m_handles = false;
  void (*m_onUpdate)(CLayerPart* owner, CLoggingAI* self) = nullptr;
};

// An AI of the part-AI class (its class info is CLayerPartAI's).
class CTestPartAI : public CLayerPartAI
{
};

// Holds an AI of the part-AI class and answers "Query AI Type" for it.
class CCombinatorAI : public CAIBase
{
public:
  bool HandleMessage(CLayerPart*, CAIMessage& message) override
  {
    if (!CAIMessage::IsType(message, CQueryAITypeMessage::kTypeName)) {
      return false;
    }
    auto& query = static_cast<CQueryAITypeMessage&>(message);
    if (!m_held.IsKindOf(query.GetClassAsked())) {
      return false;
    }
    query.SetAnswer(&m_held);
    query.SetHandled(true);
    return true;
  }

  CTestPartAI m_held;
};
