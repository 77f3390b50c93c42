#include "ai/noise/NoiseManager.h"

#include "ai/noise/Noise.h"
#include "core/ObjectBinary.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "kernel/AIBase.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "net/NoiseDebugMessage.h"

#include <cctype>
#include <cmath>
#include <cstring>

IMPLEMENT_PERSISTENT(CNoiseManager, 1.0f, CPersistentObject)

namespace
{
// The key that introduces each noise in the text form.
constexpr const char* kNoiseKey = "Sound Area Part";
// The smallest binary form a noise can have: a bound on a stored count.
constexpr std::int32_t kMinNoiseBinarySize = 4;

// Whether the key, without surrounding blanks, is the noise key (with case).
bool IsNoiseKey(const char* key)
{
  if (key == nullptr) {
    return false;
  }
  while (*key != '\0' && std::isspace(static_cast<unsigned char>(*key))) {
    ++key;
  }
  std::size_t length = std::strlen(key);
  while (length > 0 && std::isspace(static_cast<unsigned char>(key[length - 1]))) {
    --length;
  }
  return length == std::strlen(kNoiseKey) && std::strncmp(key, kNoiseKey, length) == 0;
}
} // namespace

void CNoiseManager::DeclareProperties(CPropertyBuilder<CNoiseManager>&) {}

CNoiseManager::~CNoiseManager()
{
  Clear();
}

void CNoiseManager::Clear()
{
  while (m_first != nullptr) {
    CNoise* noise = m_first;
    Unlink(noise);
    delete noise;
  }
}

void CNoiseManager::PushFront(CNoise* noise)
{
  noise->m_manager = this;
  noise->m_previous = nullptr;
  noise->m_next = m_first;
  if (m_first != nullptr) {
    m_first->m_previous = noise;
  }
  m_first = noise;
}

void CNoiseManager::Unlink(CNoise* noise)
{
  if (noise->m_previous != nullptr) {
    noise->m_previous->m_next = noise->m_next;
  } else {
    m_first = noise->m_next;
  }
  if (noise->m_next != nullptr) {
    noise->m_next->m_previous = noise->m_previous;
  }
  noise->m_next = nullptr;
  noise->m_previous = nullptr;
  noise->m_manager = nullptr;
}

std::uint32_t CNoiseManager::GetCount() const
{
  std::uint32_t count = 0;
  for (const CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    ++count;
  }
  return count;
}

CNoise* CNoiseManager::AddNoise(CLayerPart* source, float radius, float time)
{
  auto* noise = new CNoise;
  noise->ResetProperties();
  noise->SetRadius(radius);
  noise->SetTime(time);
  noise->SetMaxTime(time);
  if (source != nullptr) {
    noise->SetSoundPart(source);
    SFloatPair center;
    source->GetCenter(center);
    noise->SetSoundPos(center.x, center.y);
  }
  PushFront(noise);
  return noise;
}

namespace
{
// The line from the listener to where the noise was made, with the noise's
// own source left out: a walker's newest footstep lies at its own centre, and
// the walker must not muffle the sound it makes. The source gets Is
// Temporarily Excluded for the test and its own previous state back.
bool IsLineClearPastSource(CEntityMovable& listener, const SFloatPair& point, CLayerPart* source)
{
  const CExcludedWhile sourceOut(source);
  return listener.IsLineClear(point, nullptr, 2);
}
} // namespace

bool CNoiseManager::HearNoise(CLayerPart* listener, CLayerPart*& source, SFloatPair& point) const
{
  // Only a movable listener can hear (its line test); answering that at once
  // spares the walk and leaves the outputs untouched as a walk would.
  auto* movable = dynamic_cast<CEntityMovable*>(listener);
  if (movable == nullptr || listener->GetLayer() == nullptr) {
    return false;
  }
  const CLayer* layer = listener->GetLayer();
  // The listener stands still during the walk: its centre is taken once.
  SFloatPair listenerCentre;
  listener->GetCenter(listenerCentre);
  for (const CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    CLayerPart* part = noise->GetSoundPart();
    if (part == nullptr || part->GetLayer() != layer) {
      continue;
    }
    const float radius = noise->GetRadius();
    if (!(part->DistanceSquaredTo(listenerCentre, CLayerPart::kVerticalFactor) < radius * radius)) {
      continue;
    }
    const SFloatPair made{noise->GetSoundPosX(), noise->GetSoundPosY()};
    if (!IsLineClearPastSource(*movable, made, part)) {
      continue;
    }
    source = part;
    point = made;
    return true;
  }
  return false;
}

void CNoiseManager::Update(float step)
{
  CNoise* noise = m_first;
  while (noise != nullptr) {
    CNoise* next = noise->m_next;
    if (CLayerPart* part = noise->GetSoundPart()) {
      noise->SetLastHeight(part->GetHeight());
    }
    const float time = noise->GetTime();
    noise->SetTime(time < step ? 0.0f : time - step);
    if (noise->GetTime() == 0.0f) {
      Unlink(noise);
      delete noise;
    }
    noise = next;
  }
}

float CNoiseManager::GetDisplayRadius(const CNoise& noise)
{
  const float maxTime = noise.GetMaxTime();
  // A noise made without lifetime lives one step: it is shown at its full
  // radius rather than dividing by zero.
  if (!(maxTime > 0.0f)) {
    return noise.GetRadius();
  }
  constexpr float kHalfPi = 1.5707964f;
  return noise.GetRadius() * std::sin(kHalfPi * (maxTime - noise.GetTime()) / maxTime);
}

void CNoiseManager::DrawDebug(CNetPacket* packet) const
{
  if (packet == nullptr) {
    return;
  }
  CNoiseDebugMessage& message = CNoiseDebugMessage::GetInstance();
  message.WriteClear(*packet);
  for (const CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    message.WritePoint(*packet, noise->GetSoundPosX(), noise->GetSoundPosY() - noise->GetLastHeight(),
                       GetDisplayRadius(*noise));
  }
}

void DrawNoiseDebugPoints(CFrameInterface* frame)
{
  if (frame == nullptr) {
    return;
  }
  constexpr float kPi = 3.14159265f;
  constexpr float kGroundYScale = 0.712766f;
  const CColor blue(0, 0, 255, 255);
  for (const SNoiseDebugPoint& point : GetNoiseDebugPoints()) {
    const SFloatPair centre{point.x, point.y};
    for (const float radius : {point.radius, point.radius * 0.9375f}) {
      CAIBase::DrawEllipseArc(frame, centre, radius, kGroundYScale, blue, -kPi / 4.0f, kPi / 4.0f, false);
      CAIBase::DrawEllipseArc(frame, centre, radius, kGroundYScale, blue, 3.0f * kPi / 4.0f, 5.0f * kPi / 4.0f, false);
    }
  }
}

void CNoiseManager::ListenToSources()
{
  for (CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    noise->ListenToSoundPart();
  }
}

void CNoiseManager::AfterLoad()
{
  CPersistentObject::AfterLoad();
  ListenToSources();
}

void CNoiseManager::WriteExtraText(CTextObjectFile& file)
{
  for (CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    file.WriteText("Sound Area Part=");
    WriteObjectText(noise, file);
  }
}

void CNoiseManager::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (!IsNoiseKey(key)) {
    SkipUnknownBlock(key, value, file);
    return;
  }
  auto* noise = new CNoise;
  noise->ResetProperties();
  PushFront(noise);
  ReadObjectText(noise, file);
  // Its source is known now, or once the file's references are resolved.
  noise->ListenToSoundPart();
}

void CNoiseManager::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(static_cast<std::int32_t>(GetCount()));
  for (CNoise* noise = m_first; noise != nullptr; noise = noise->m_next) {
    WriteObjectBinary(noise, file);
  }
}

bool CNoiseManager::ReadExtraBinary(CTextObjectFile& file)
{
  std::int32_t count = 0;
  if (!file.ReadInt32(count) || count < 0) {
    return false;
  }
  // A damaged count cannot make the reader create more noises than the
  // bytes left could hold.
  const std::int32_t left = file.GetSize() - file.Tell();
  if (left < 0 || count > left / kMinNoiseBinarySize) {
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    auto* noise = new CNoise;
    noise->ResetProperties();
    PushFront(noise);
    if (!ReadObjectBinary(noise, file)) {
      return false;
    }
    noise->ListenToSoundPart();
  }
  return true;
}
