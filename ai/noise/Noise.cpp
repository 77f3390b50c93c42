#include "ai/noise/Noise.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

#include <cstring>

IMPLEMENT_PERSISTENT(CNoise, 1.0f, CPersistentObject)

void CNoise::DeclareProperties(CPropertyBuilder<CNoise>& p)
{
  p.ObjectRef("Sound Part", &CNoise::m_soundPart, CLayerPart::GetStaticClassInfo(), 0);
  p.Float("Sound Pos X", &CNoise::m_soundPosX, 0.0f, 0);
  p.Float("Sound Pos Y", &CNoise::m_soundPosY, 0.0f, 0);
  p.Float("Radius", &CNoise::m_radius, 0.0f, 0);
  p.Float("Time", &CNoise::m_time, 0.0f, 0);
  p.Float("Max Time", &CNoise::m_maxTime, 0.0f, 0);
  p.Float("Last Height", &CNoise::m_lastHeight, 0.0f, 0);
}

CNoise::~CNoise()
{
  if (m_listeningTo != nullptr) {
    m_listeningTo->RemoveListener(this);
    m_listeningTo = nullptr;
  }
}

void CNoise::Notify(CPersistentObject* sender, const char* text)
{
  if (text == nullptr || std::strcmp(text, "Delete") != 0) {
    return;
  }
  if (sender == m_soundPart.GetObject()) {
    m_soundPart.Set(nullptr);
  }
  if (sender == m_listeningTo) {
    // The part is going: its listener list goes with it.
    m_listeningTo = nullptr;
  }
}

CLayerPart* CNoise::GetSoundPart() const
{
  // The reference only ever holds a layer part: it is set as one, and a read
  // resolves it only to an object of that kind; hearing asks it for every
  // noise and listener, so it is not checked again here.
  return static_cast<CLayerPart*>(m_soundPart.GetObject());
}

void CNoise::SetSoundPart(CLayerPart* part)
{
  if (m_listeningTo != nullptr && m_listeningTo != part) {
    m_listeningTo->RemoveListener(this);
    m_listeningTo = nullptr;
  }
  m_soundPart.Set(part);
  ListenToSoundPart();
}

void CNoise::ListenToSoundPart()
{
  CLayerPart* part = GetSoundPart();
  if (part == m_listeningTo) {
    return;
  }
  if (m_listeningTo != nullptr) {
    m_listeningTo->RemoveListener(this);
    m_listeningTo = nullptr;
  }
  if (part != nullptr) {
    part->AddListener(this);
    m_listeningTo = part;
  }
}
