#pragma once
// CClassConverter: a registrant that describes how objects of an old class
// would become objects of another. Each converter links itself at the head of
// one process-wide list when it is built (static registrants). The object
// loader does not consult the list: data written under an old class name
// loads through that class's legacy name instead, so no converter ever runs
// while loading. The list is kept for the data-editing tools.

class CClassInfo;
class CPersistentObject;

class CClassConverter
{
public:
  CClassConverter();
  CClassConverter(const CClassConverter&) = delete;
  CClassConverter& operator=(const CClassConverter&) = delete;
  virtual ~CClassConverter();

  // The display name of the conversion when the object is one this converter
  // would convert (and its result class through outClass); null otherwise.
  virtual const char* Test(const CPersistentObject* object, CClassInfo** outClass) const = 0;
  // The replacement object; the caller owns it.
  virtual CPersistentObject* Convert(const CPersistentObject* object) const = 0;

  CClassConverter* GetNext() const { return m_next; }
  const char* GetDisplayName() const { return m_displayName; }
  const char* GetOldPropertyName() const { return m_oldPropertyName; }
  const char* GetNewPropertyName() const { return m_newPropertyName; }

  // The most recently built converter, the head of the list.
  static CClassConverter* GetFirst();

protected:
  const char* m_displayName = "";
  const char* m_oldPropertyName = "";
  const char* m_newPropertyName = "";

private:
  CClassConverter* m_next = nullptr;
};
