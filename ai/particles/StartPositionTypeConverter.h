#pragma once
// StartPositionTypeConverter: how a start shape of one class would become a
// start shape of another, keeping the properties they share. One converter
// is registered for every ordered pair of distinct shapes (twenty). The
// loader never consults the converter list, so none of them runs while data
// loads; the list serves data-editing tools.

#include "core/ClassConverter.h"

class StartPositionTypeConverter : public CClassConverter
{
public:
  using ClassGetter = CClassInfo* (*)();

  StartPositionTypeConverter(ClassGetter from, ClassGetter to, const char* displayName);

  // Objects of exactly the source class.
  const char* Test(const CPersistentObject* object, CClassInfo** outClass) const override;
  // A default shape of the target class with the shared properties copied.
  CPersistentObject* Convert(const CPersistentObject* object) const override;

  CClassInfo* GetSourceClass() const { return m_from(); }
  CClassInfo* GetTargetClass() const { return m_to(); }

  // The registered converters, in the order they were built.
  static int GetRegisteredCount();
  static const StartPositionTypeConverter* GetRegistered(int index);

private:
  ClassGetter m_from;
  ClassGetter m_to;
};
