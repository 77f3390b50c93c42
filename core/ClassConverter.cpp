#include "core/ClassConverter.h"

namespace
{
CClassConverter*& ConverterListHead()
{
  static CClassConverter* head = nullptr;
  return head;
}
} // namespace

CClassConverter::CClassConverter() : m_next(ConverterListHead())
{
  ConverterListHead() = this;
}

CClassConverter::~CClassConverter()
{
  // Converters are static, but one that goes early must not leave the list
  // pointing at it.
  for (CClassConverter** link = &ConverterListHead(); *link != nullptr; link = &(*link)->m_next) {
    if (*link == this) {
      *link = m_next;
      break;
    }
  }
}

CClassConverter* CClassConverter::GetFirst()
{
  return ConverterListHead();
}
