#pragma once
// CListenerHost: an object that keeps a list of listeners and tells them when
// it goes away ("Delete", "Leaving Scope", "Died"). Weak references
// (core/WeakRef.h) join the list of the object they name through this
// interface; the lists themselves belong to the classes that keep one (layer
// parts, AIs, items), which live above the core.

class CPersistentObject;

class CListenerHost
{
public:
  virtual void AddListener(CPersistentObject* listener) = 0;
  // Removes one occurrence; a listener that is not listed changes nothing.
  virtual void RemoveListener(CPersistentObject* listener) = 0;

protected:
  CListenerHost() = default;
  ~CListenerHost() = default;
  CListenerHost(const CListenerHost&) = default;
  CListenerHost& operator=(const CListenerHost&) = default;
};
