#pragma once
// CNoise: one noise on a layer: the part that made it, the point where it was
// made, how far it carries and how long it lasts. The manager that holds it
// links it into its list.
//
// While the noise names a source part it listens to that part, so that the
// part's deletion empties the link instead of leaving it dangling.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

class CLayerPart;
class CNoiseManager;

class CNoise : public CPersistentObject
{
  DECLARE_PERSISTENT(CNoise)
public:
  CNoise() = default;
  ~CNoise() override;

  // "Delete" from the source part empties the link; other texts are ignored.
  void Notify(CPersistentObject* sender, const char* text) override;

  CLayerPart* GetSoundPart() const;
  // Names the source (or none), moving the listener registration with it.
  void SetSoundPart(CLayerPart* part);
  // Registers with the source part when not registered yet (a noise just
  // read from a file holds its source without listening to it).
  void ListenToSoundPart();

  float GetSoundPosX() const { return m_soundPosX; }
  float GetSoundPosY() const { return m_soundPosY; }
  void SetSoundPos(float x, float y)
  {
    m_soundPosX = x;
    m_soundPosY = y;
  }
  float GetRadius() const { return m_radius; }
  void SetRadius(float radius) { m_radius = radius; }
  float GetTime() const { return m_time; }
  void SetTime(float time) { m_time = time; }
  float GetMaxTime() const { return m_maxTime; }
  void SetMaxTime(float time) { m_maxTime = time; }
  float GetLastHeight() const { return m_lastHeight; }
  void SetLastHeight(float height) { m_lastHeight = height; }

  CNoise* GetNext() const { return m_next; }
  CNoise* GetPrevious() const { return m_previous; }

private:
  friend class CNoiseManager;

  TObjectRef<CLayerPart> m_soundPart;
  float m_soundPosX = 0.0f;
  float m_soundPosY = 0.0f;
  float m_radius = 0.0f;
  float m_time = 0.0f;
  float m_maxTime = 0.0f;
  float m_lastHeight = 0.0f;

  // The part this noise is registered with as a listener (none when not).
  CLayerPart* m_listeningTo = nullptr;
  CNoise* m_next = nullptr;
  CNoise* m_previous = nullptr;
  CNoiseManager* m_manager = nullptr;
};
