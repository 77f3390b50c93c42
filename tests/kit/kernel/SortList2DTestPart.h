#pragma once
// A layer part for the grid tests: a box of given size at a position, with
// optional smaller bounds for the shape kinds below the full bounds, that
// writes what is done to it into a shared event log.

#include "kernel/LayerPart.h"

#include <string>
#include <vector>

class CGridTestPart : public CLayerPart
{
  DECLARE_PERSISTENT(CGridTestPart)
public:
  CGridTestPart() = default;
  CGridTestPart(const char* name, float x, float y, std::int32_t width, std::int32_t height);
  ~CGridTestPart() override;

  // The log every part writes to: "<event> <name>".
  static std::vector<std::string>& Events();

  void SetTestName(const char* name);
  // Replaces the whole flag word.
  void SetFlagWord(std::uint32_t flags);
  void MoveTo(float x, float y);

  bool GetBounds(CRect& bounds, int kind, int extra) override;
  void GetPosition(SFloatPair& position) const override;
  void PreUpdate(float step) override;
  void MidUpdate(float step) override;
  void Update(float step) override;
  void SetFlags(std::uint32_t bits) override;
  void ClearFlags(std::uint32_t bits) override;
  void OnAddedToLayer() override;
  void OnRemovedFromLayer() override;
  void AfterLoad() override;

  float m_x = 0.0f;
  float m_y = 0.0f;
  std::int32_t m_width = 1;
  std::int32_t m_height = 1;
  // The bounds of kinds other than the full bounds lie this far inside.
  std::int32_t m_innerMargin = 0;
  // Marks itself for deletion in its first pass.
  bool m_marksItselfInPreUpdate = false;

private:
  void Log(const char* event) const;
};

// Derived only to tell exact-class searches from kind-of searches.
class CGridOtherTestPart : public CGridTestPart
{
  DECLARE_PERSISTENT(CGridOtherTestPart)
public:
  using CGridTestPart::CGridTestPart;
};
