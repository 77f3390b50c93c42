/*
 * Turns member pointers into heap-allocated descriptors and gives the class info type-erased
 * functions for making and destroying instances. The generated GetStaticClassInfo calls
 * CClassInfo::Define on first use, passing the base's info, the lifetime functions and
 * DeclarePropertiesOf, which wraps an info in a short-lived CPropertyBuilder and runs the class's
 * DeclareProperties. A typed declaration goes through Add, which hands the descriptor to the info
 * and then returns a TPropertyRef for further settings, so declaration order is the order in which
 * descriptors reach the info. The *Element functions instead return descriptors without a field
 * accessor, for use with Array.
 */
#pragma once
// Declaring a persistent class's properties: CPropertyBuilder turns member
// pointers into descriptors of the right kind, and IMPLEMENT_PERSISTENT builds
// and registers the class info. Include this in the class's .cpp only.
//
//   IMPLEMENT_PERSISTENT(CDoor, 2.0f, CLayerPart)
//   void CDoor::DeclareProperties(CPropertyBuilder<CDoor>& p)
//   {
//     p.Float("Motion/Open Angle", &CDoor::m_openAngle, 1.5f).Unit("Degrees", DegreesUnitConverter());
//     p.Bit("Locked", &CDoor::m_state, 0x4, 0);
//     p.Enum("Sound", &CDoor::m_sound, &SoundList, "Creak").Setter(&CDoor::SetSound);
//     p.Object("Open Action", &CDoor::m_openAction, CAction::GetStaticClassInfo());
//     p.Array("Keys", &CDoor::m_keys, StringElement("Key"));
//     p.LegacyName("CGate");
//     p.Retire("Old Speed");
//   }

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ErrorReporting.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "core/WeakRef.h"

#include <cfloat>
#include <climits>
#include <new>
#include <type_traits>

// Left undefined on purpose of the match: a type that is not a member pointer fails to compile
// instead of yielding a wrong field type.
template <class Member> struct TMemberTraits;
// Matches member functions as well as data members, which is how Setter finds the class of its
// method. For an inherited member the deduced class is the base that declares it, even when the
// pointer is written with the derived class's name.
template <class Class, class Field> struct TMemberTraits<Field Class::*> {
  using ClassType = Class;
  using FieldType = Field;
};

// A descriptor just added, for the settings that follow its declaration.
template <class Owner, class Kind> class TPropertyRef
{
public:
  // Holds a plain pointer and never deletes it; Add and AddDescriptor have already passed the
  // descriptor to the class info. The setting methods call functions that not every kind has,
  // which works because a template's member is compiled only when used: asking for an unsupported
  // setting is a compile error at that declaration.
  explicit TPropertyRef(Kind* property) : m_property(property) {}
  Kind* operator->() const { return m_property; }
  Kind& Get() const { return *m_property; }

  TPropertyRef& AlternateName(const char* name)
  {
    // The descriptor keeps the pointer and makes no copy, so the text must live as long as the
    // descriptor; a string literal does.
    m_property->SetAlternateName(name);
    return *this;
  }
  TPropertyRef& Unit(const char* unitName)
  {
    m_property->SetUnitName(unitName);
    return *this;
  }
  // A unit with its converter (integer and float kinds).
  template <class Converter> TPropertyRef& Unit(const char* unitName, const Converter& converter)
  {
    m_property->SetUnitName(unitName);
    // The converter goes in by address. A temporary bound to this reference would be destroyed at
    // the end of the declaring statement, so pass an object with a longer life.
    m_property->SetConverter(&converter);
    return *this;
  }
  // The base class of an owned-object property by its registered name.
  TPropertyRef& BaseClassNamed(const char* className)
  {
    m_property->SetBaseClassName(className);
    return *this;
  }
  // The list of an enumeration by its registered title.
  TPropertyRef& ListTitled(const char* title)
  {
    m_property->SetListTitle(title);
    return *this;
  }
  // An enumeration or flag-set default over a list that content fills:
  // names the list lacks give entry 0 (no flags) instead of ending the program.
  TPropertyRef& DefaultMayBeMissing()
  {
    m_property->SetDefaultMayBeMissing(true);
    return *this;
  }
  // The default class of an owned-object property by its registered name.
  TPropertyRef& DefaultClassNamed(const char* className)
  {
    m_property->SetDefaultClassName(className);
    return *this;
  }
  // The change callback: a member function of the owner taking the new value.
  template <class Method> TPropertyRef& Setter(Method method)
  {
    using Arg = typename Kind::SetterArg;
    // The lambda keeps the member pointer by value and casts the owner to the class that declares
    // the method, so a setter inherited from a base works too. The cast is unchecked: the owner
    // must really be an object of that class.
    m_property->SetSetter([method](CPersistentObject* owner, Arg value) {
      (static_cast<typename TMemberTraits<Method>::ClassType*>(owner)->*method)(value);
    });
    return *this;
  }

private:
  Kind* m_property;
};

template <class Owner> class CPropertyBuilder
{
public:
  // Keeps a reference, so the class info must outlive the builder; DeclarePropertiesOf creates one
  // just for the duration of a single DeclareProperties call.
  explicit CPropertyBuilder(CClassInfo& info) : m_info(info) {}
  CClassInfo& Info() { return m_info; }

  template <class M>
  TPropertyRef<Owner, CIntProperty> Int(const char* name, M member, int32_t defaultValue = 0, uint32_t flags = 1,
                                        int32_t minimum = INT32_MIN, int32_t maximum = INT32_MAX)
  {
    // Accepts a 4-byte integer or an enum of that size; a bool or int16_t member is rejected at
    // compile time, since the kind works on a 4-byte field.
    CheckField<M, 4>();
    // The descriptor takes the flags before the default value, the reverse of this method's
    // parameters. Both are integers here, so swapping them would still compile.
    return Add<CIntProperty>(name, nullptr, Access(member), Size<M>(), flags, defaultValue, minimum, maximum);
  }
  template <class M>
  TPropertyRef<Owner, CUnsignedProperty> Unsigned(const char* name, M member, uint32_t defaultValue = 0,
                                                  uint32_t flags = 1, uint32_t minimum = 0,
                                                  uint32_t maximum = INT32_MAX)
  {
    CheckField<M, 4>();
    // The kind takes its numbers as int32_t, so a default or limit above 2147483647 would arrive
    // as a negative number. The default maximum, INT32_MAX, converts unchanged.
    return Add<CUnsignedProperty>(name, nullptr, Access(member), Size<M>(), flags, static_cast<int32_t>(defaultValue),
                                  static_cast<int32_t>(minimum), static_cast<int32_t>(maximum));
  }
  template <class M>
  TPropertyRef<Owner, CFloatProperty> Float(const char* name, M member, float defaultValue = 0.0f, uint32_t flags = 1,
                                            float minimum = -FLT_MAX, float maximum = FLT_MAX, float step = 1.0f)
  {
    static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, float>, "a float field");
    return Add<CFloatProperty>(name, nullptr, Access(member), Size<M>(), flags, defaultValue, minimum, maximum, step);
  }
  template <class M>
  TPropertyRef<Owner, CDoubleProperty> Double(const char* name, M member, double defaultValue = 0.0, uint32_t flags = 1)
  {
    static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, double>, "a double field");
    return Add<CDoubleProperty>(name, Access(member), Size<M>(), flags, defaultValue);
  }
  template <class M>
  TPropertyRef<Owner, CByteProperty> Byte(const char* name, M member, uint8_t defaultValue = 0, uint32_t flags = 1)
  {
    // A one-byte integral type is enough, so a bool member passes this check as well as uint8_t.
    CheckField<M, 1>();
    return Add<CByteProperty>(name, Access(member), Size<M>(), flags, defaultValue);
  }
  template <class M>
  TPropertyRef<Owner, CBitProperty> Bit(const char* name, M member, uint32_t mask, int32_t defaultValue = 0,
                                        uint32_t flags = 1)
  {
    CheckField<M, 4>();
    // The field is a whole 4-byte word and the mask selects the part this property covers, so
    // several properties can name the same member with different masks. With mask 0x4 the property
    // covers bit 2 and the other 31 bits belong to others.
    return Add<CBitProperty>(name, Access(member), Size<M>(), mask, flags, defaultValue);
  }
  template <class M>
  TPropertyRef<Owner, CFlagsProperty> Flags(const char* name, M member, CNamedList* list,
                                            const char* defaultText = nullptr, uint32_t flags = 1)
  {
    CheckField<M, 4>();
    return Add<CFlagsProperty>(name, Access(member), Size<M>(), list, flags, defaultText);
  }
  template <class M, class List>
  TPropertyRef<Owner, CEnumProperty> Enum(const char* name, M member, List list, const char* defaultName = nullptr,
                                          uint32_t flags = 1)
  {
    CheckField<M, 4>();
    // The list keeps the type it was given on its way through Add, so that type selects the
    // descriptor's constructor.
    return Add<CEnumProperty>(name, Access(member), Size<M>(), list, flags, defaultName);
  }
  // An enumeration over the list registered under a title (see
  // CEnumProperty::SetListTitle).
  template <class M>
  TPropertyRef<Owner, CEnumProperty> EnumOfList(const char* name, M member, const char* listTitle,
                                                const char* defaultName = nullptr, uint32_t flags = 1)
  {
    CheckField<M, 4>();
    // A bare nullptr would travel through Add as std::nullptr_t and lose its pointer type; the
    // cast fixes the list argument as a CNamedList*. The title follows as a separate setting once
    // the descriptor exists.
    auto ref =
        Add<CEnumProperty>(name, Access(member), Size<M>(), static_cast<CNamedList*>(nullptr), flags, defaultName);
    ref.ListTitled(listTitle);
    return ref;
  }
  template <class M>
  TPropertyRef<Owner, CStringProperty> String(const char* name, M member, const char* defaultText = "",
                                              uint32_t flags = 1)
  {
    static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, CRefString>, "a CRefString field");
    return Add<CStringProperty>(name, Access(member), Size<M>(), flags, defaultText);
  }
  template <class M>
  TPropertyRef<Owner, CCharStringProperty> CharString(const char* name, M member, const char* defaultText = nullptr,
                                                      uint32_t flags = 1)
  {
    static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, COwnedText>, "a COwnedText field");
    return Add<CCharStringProperty>(name, Access(member), Size<M>(), flags, defaultText);
  }
  template <class M>
  TPropertyRef<Owner, CFloatPointProperty> FloatPoint(const char* name, M member, SFloatPair defaultValue = {0, 0},
                                                      uint32_t flags = 1)
  {
    // The check sees size and copyability, not whether the halves are floats or integers, so
    // choosing between FloatPoint and Point is up to the declaration.
    CheckPair<M>();
    return Add<CFloatPointProperty>(name, Access(member), Size<M>(), flags, defaultValue);
  }
  template <class M>
  TPropertyRef<Owner, CPointProperty> Point(const char* name, M member, SIntPair defaultValue = {0, 0},
                                            uint32_t flags = 1)
  {
    CheckPair<M>();
    return Add<CPointProperty>(name, Access(member), Size<M>(), flags, defaultValue);
  }
  template <class M>
  TPropertyRef<Owner, CObjectProperty> Object(const char* name, M member, CClassInfo* baseClass,
                                              CClassInfo* defaultClass = nullptr, uint32_t flags = 1)
  {
    // Accepts TObjectPtr of whatever class through their common base. The pointed-to class is not
    // compared with baseClass, so the two must be kept in agreement by hand.
    static_assert(std::is_base_of_v<CObjectPtrBase, typename TMemberTraits<M>::FieldType>, "a TObjectPtr field");
    return Add<CObjectProperty>(name, Access(member), Size<M>(), baseClass, flags, defaultClass);
  }
  template <class M>
  TPropertyRef<Owner, CClassInfoProperty> ClassInfo(const char* name, M member, CClassInfo* baseClass,
                                                    CClassInfo* defaultClass = nullptr, uint32_t flags = 1)
  {
    static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, CClassInfo*>, "a CClassInfo* field");
    return Add<CClassInfoProperty>(name, Access(member), Size<M>(), baseClass, flags, defaultClass);
  }
  template <class M>
  TPropertyRef<Owner, CObjectRefProperty> ObjectRef(const char* name, M member, CClassInfo* baseClass,
                                                    uint32_t flags = 1)
  {
    static_assert(std::is_base_of_v<CObjectRefBase, typename TMemberTraits<M>::FieldType>, "a TObjectRef field");
    return Add<CObjectRefProperty>(name, Access(member), Size<M>(), baseClass, flags);
  }
  // A weak reference (TWeakRef field) to an object of the base class.
  template <class M>
  TPropertyRef<Owner, CWeakRefProperty> WeakRef(const char* name, M member, CClassInfo* baseClass, uint32_t flags = 1)
  {
    static_assert(std::is_base_of_v<CWeakRefBase, typename TMemberTraits<M>::FieldType>, "a TWeakRef field");
    return Add<CWeakRefProperty>(name, Access(member), Size<M>(), baseClass, flags);
  }
  // An inline array of objects of the element class of a TObjectArray<T> field.
  template <class M>
  TPropertyRef<Owner, CObjectArrayProperty> ObjectArray(const char* name, M member, bool hasCapacity = false,
                                                        uint32_t flags = 1)
  {
    using Field = typename TMemberTraits<M>::FieldType;
    static_assert(std::is_base_of_v<CObjectArrayBase, Field>, "a TObjectArray field");
    using Element = std::remove_reference_t<decltype(std::declval<Field&>()[0])>;
    // The element class comes from what the field's operator[] returns, so it cannot disagree with
    // the field. Asking for its class info here also defines that class if this is its first use.
    return Add<CObjectArrayProperty>(name, Access(member), Size<M>(), Element::GetStaticClassInfo(), hasCapacity,
                                     flags);
  }
  // A growable array of values of a TArray<T> field; the element descriptor
  // (made by one of the *Element functions below) must store T.
  template <class M>
  TPropertyRef<Owner, CArrayProperty> Array(const char* name, M member, CProperty* element,
                                            CNamedList* indexList = nullptr, bool hasCapacity = false,
                                            uint32_t flags = 1)
  {
    using Field = typename TMemberTraits<M>::FieldType;
    static_assert(std::is_base_of_v<CArrayBase, Field>, "a TArray field");
    using Element = std::remove_reference_t<decltype(std::declval<Field&>()[0])>;
    // The element arrives as a plain CProperty*, so its fit can be tested only at run time. Just
    // the stride is compared: IntElement and FloatElement both describe 4-byte fields, so picking
    // the right one for T remains the caller's duty. A null element ends up here as well.
    if (!element || element->ElemSize() != sizeof(Element))
      FatalError("FATAL ERROR!", "An array property's element kind does not match its field.");
    // The index list moves from second to last place among the array settings; the descriptor's
    // constructor orders them differently from this method.
    return Add<CArrayProperty>(name, Access(member), Size<M>(), element, hasCapacity, flags, indexList);
  }
  template <class M>
  TPropertyRef<Owner, CEmbeddedObjectProperty> Embedded(const char* name, M member, uint32_t flags = 1)
  {
    using Field = typename TMemberTraits<M>::FieldType;
    // OfObject replaces Access because the operations expect the embedded object's
    // CPersistentObject address. That differs from the member's own address when the base part
    // does not start at offset 0.
    return Add<CEmbeddedObjectProperty>(name, CFieldAccess::OfObject(member), Size<M>(), Field::GetStaticClassInfo(),
                                        flags);
  }
  template <class M>
  TPropertyRef<Owner, CLinkedEmbeddedObjectProperty> LinkedEmbedded(const char* name, M member,
                                                                    const char* linkedPropertyName, uint32_t flags = 1)
  {
    using Field = typename TMemberTraits<M>::FieldType;
    // The linked property is passed on as text and not looked up at this point, so the compiler
    // cannot catch a misspelt name.
    return Add<CLinkedEmbeddedObjectProperty>(name, CFieldAccess::OfObject(member), Size<M>(),
                                              Field::GetStaticClassInfo(), linkedPropertyName, flags);
  }

  // The class's older name, under which data still loads.
  void LegacyName(const char* name) { m_info.SetLegacyName(name); }
  // An inherited descriptor by name (to change its default or alternate name).
  CProperty* Find(const char* name) { return m_info.FindProperty(name); }
  // Retires an inherited property: its field stays, its name leaves the files.
  void Retire(const char* name)
  {
    // A name the info does not have is passed over silently. The inherited descriptor stays in
    // place with an empty name and zero flags rather than being removed.
    if (CProperty* property = m_info.FindProperty(name))
      property->Retire();
  }
  // Adds a descriptor made elsewhere (kinds of other subsystems).
  template <class Kind> TPropertyRef<Owner, Kind> AddDescriptor(Kind* descriptor)
  {
    // The descriptor must be a separate object for this class info; the builder neither copies nor
    // deletes it.
    m_info.AddProperty(descriptor);
    return TPropertyRef<Owner, Kind>(descriptor);
  }

private:
  template <class M> static CFieldAccess Access(M member)
  {
    // A member declared in a base of Owner is allowed, as is one of Owner itself. CFieldAccess::Of
    // further requires the declaring class to derive from CPersistentObject, so members of an
    // unrelated mixin base do not compile.
    static_assert(std::is_base_of_v<typename TMemberTraits<M>::ClassType, Owner>, "a field of this class");
    return CFieldAccess::Of(member);
  }
  template <class M> static constexpr uint32_t Size()
  {
    // Measures the member itself, not what it points to: a CClassInfo* member counts as the size
    // of one pointer.
    return static_cast<uint32_t>(sizeof(typename TMemberTraits<M>::FieldType));
  }
  template <class M, size_t Bytes> static constexpr void CheckField()
  {
    using Field = typename TMemberTraits<M>::FieldType;
    // Enums are admitted beside integers because an enum member with the right underlying size has
    // the same storage. A float is also 4 bytes, so the type test is what keeps it out of the
    // integer kinds.
    static_assert(sizeof(Field) == Bytes && (std::is_integral_v<Field> || std::is_enum_v<Field>),
                  "an integer field of the kind's size");
  }
  template <class M> static constexpr void CheckPair()
  {
    using Field = typename TMemberTraits<M>::FieldType;
    // Eight bytes stand for two 32-bit halves; trivial copyability lets a member of the program's
    // own pair type be handled as raw memory.
    static_assert(sizeof(Field) == 8 && std::is_trivially_copyable_v<Field>, "a pair of two 32-bit numbers");
  }
  template <class Kind, class... Args> TPropertyRef<Owner, Kind> Add(Args&&... args)
  {
    // Constructor arguments are forwarded unchanged, so a mismatch with the kind's constructor
    // shows up as an error in this line.
    auto* descriptor = new Kind(std::forward<Args>(args)...);
    // The info receives the descriptor before chained calls such as Unit or Setter run. Those
    // later change the same object through the returned reference, so nothing done at this point
    // may rely on them.
    m_info.AddProperty(descriptor);
    return TPropertyRef<Owner, Kind>(descriptor);
  }

  CClassInfo& m_info;
};

// Element descriptors of value arrays (TArray<T>), named as their lines in text.
inline CProperty* IntElement(const char* name, int32_t defaultValue = 0)
{
  // An empty CFieldAccess has no reach function, so Field returns the address it is given, which
  // is the element itself. The 4 is the element's size and the 1 after it the flags.
  return new CIntProperty(name, nullptr, CFieldAccess(), 4, 1, defaultValue, INT32_MIN, INT32_MAX);
}
inline CProperty* UnsignedElement(const char* name, uint32_t defaultValue = 0)
{
  return new CUnsignedProperty(name, nullptr, CFieldAccess(), 4, 1, static_cast<int32_t>(defaultValue), 0, INT32_MAX);
}
inline CProperty* FloatElement(const char* name, float defaultValue = 0.0f)
{
  return new CFloatProperty(name, nullptr, CFieldAccess(), 4, 1, defaultValue, -FLT_MAX, FLT_MAX, 1.0f);
}
inline CProperty* ByteElement(const char* name, uint8_t defaultValue = 0)
{
  // The first 1 is the size in bytes and the second the flags.
  return new CByteProperty(name, CFieldAccess(), 1, 1, defaultValue);
}
template <class List> CProperty* EnumElement(const char* name, List list, const char* defaultName = nullptr)
{
  // Size 4 matches what the Enum declaration demands of a field, so the array's T must be a 4-byte
  // type too.
  return new CEnumProperty(name, CFieldAccess(), 4, list, 1, defaultName);
}
inline CProperty* StringElement(const char* name, const char* defaultText = "")
{
  return new CStringProperty(name, CFieldAccess(), sizeof(CRefString), 1, defaultText);
}
inline CProperty* CharStringElement(const char* name, const char* defaultText = nullptr)
{
  return new CCharStringProperty(name, CFieldAccess(), sizeof(COwnedText), 1, defaultText);
}
inline CProperty* FloatPointElement(const char* name, SFloatPair defaultValue = {0, 0})
{
  // Size 8 is the same pair size that CheckPair requires of a single field.
  return new CFloatPointProperty(name, CFieldAccess(), 8, 1, defaultValue);
}
inline CProperty* PointElement(const char* name, SIntPair defaultValue = {0, 0})
{
  return new CPointProperty(name, CFieldAccess(), 8, 1, defaultValue);
}
inline CProperty* ObjectElement(const char* name, CClassInfo* baseClass, CClassInfo* defaultClass = nullptr)
{
  // The size is that of the common base, while Array compares the stride with the size of the
  // actual TObjectPtr<T>. The two agree as long as the typed wrapper adds no data of its own.
  return new CObjectProperty(name, CFieldAccess(), sizeof(CObjectPtrBase), baseClass, 1, defaultClass);
}
// An owned-object element whose base class is named (see CObjectProperty::SetBaseClassName).
inline CProperty* ObjectElementOfClass(const char* name, const char* baseClassName)
{
  // The base class starts as null and is supplied by name just below, so the caller does not need
  // the class's header or its class info.
  auto* element = new CObjectProperty(name, CFieldAccess(), sizeof(CObjectPtrBase), nullptr, 1, nullptr);
  element->SetBaseClassName(baseClassName);
  return element;
}
inline CProperty* ObjectRefElement(const char* name, CClassInfo* baseClass)
{
  // As with owned pointers, the base's size stands for the size of each typed reference, so
  // TObjectRef<T> must not add data members.
  return new CObjectRefProperty(name, CFieldAccess(), sizeof(CObjectRefBase), baseClass, 1);
}
inline CProperty* ClassInfoElement(const char* name, CClassInfo* baseClass, CClassInfo* defaultClass = nullptr)
{
  return new CClassInfoProperty(name, CFieldAccess(), sizeof(CClassInfo*), baseClass, 1, defaultClass);
}
template <class T> CProperty* EmbeddedElement(const char* name)
{
  // Elements lie inline in the array, so the stride is the full size of T, not that of a pointer.
  return new CEmbeddedObjectProperty(name, CFieldAccess(), sizeof(T), T::GetStaticClassInfo(), 1);
}

// How instances of T are made for the class info.
template <class T> CClassInfo::SLifetime MakeClassLifetime(bool abstract)
{
  CClassInfo::SLifetime lifetime;
  // Tests for pure virtual functions, because the expressions below do not compile for such a
  // type. This is separate from the abstract argument: a class merely declared abstract still gets
  // the four functions that work on existing storage, but not create or createArray.
  if constexpr (!std::is_abstract_v<T>) {
    // The global placement form builds the object in storage the caller provides and takes no
    // memory from the pool. The parentheses matter: a class without a constructor of its own has
    // its members zeroed before their initialisers run.
    lifetime.constructAt = [](void* storage) -> CPersistentObject* { return ::new (storage) T(); };
    // Runs the destructor and leaves the storage to its owner. The destructor is virtual, so the
    // whole object is destroyed.
    lifetime.destroyAt = [](CPersistentObject* object) { static_cast<T*>(object)->~T(); };
    // Converts through T so that the result is the object's CPersistentObject part, adjusted if
    // that part is not at the first byte. The storage must already hold a T.
    lifetime.objectAt = [](void* storage) -> CPersistentObject* { return static_cast<T*>(storage); };
    // The cast back to T recovers the address and the element size that delete[] needs, so the
    // array must have been made as T[] and not as an array of a derived class. A null pointer is
    // harmless to delete[].
    lifetime.deleteArray = [](CPersistentObject* first) { delete[] static_cast<T*>(first); };
    if (!abstract) {
      lifetime.create = []() -> CPersistentObject* { return new T(); };
      // A count of 0 returns null without allocating, where new T[0] would give a non-null pointer
      // that must still be released.
      lifetime.createArray = [](uint32_t count) -> CPersistentObject* { return count ? new T[count] : nullptr; };
    }
  }
  return lifetime;
}

template <class Base> CClassInfo* BaseClassInfoOf()
{
  // The root class has no GetStaticClassInfo, and if constexpr keeps that call from being compiled
  // for it; null marks the top of the hierarchy. For other bases the call defines the base if
  // necessary, and as an argument it finishes before Define starts on the derived class.
  if constexpr (std::is_same_v<Base, CPersistentObject>)
    return nullptr;
  else
    return Base::GetStaticClassInfo();
}

template <class T> void DeclarePropertiesOf(CClassInfo& info)
{
  // Being an ordinary function for each T, this can be passed to Define as a pointer, so the class
  // info needs no knowledge of the C++ type.
  CPropertyBuilder<T> builder(info);
  T::DeclareProperties(builder);
}

// Defines the class's getters and registers it before main; the name is the
// class's identifier as written.
#define IMPLEMENT_PERSISTENT_NAMED(Class, name, version, Base, abstract)                                               \
  CClassInfo* Class::GetStaticClassInfo()                                                                              \
  {                                                                                                                    \
    static CClassInfo* s_classInfo = nullptr;                                                                          \
    if (!s_classInfo)                                                                                                  \
      CClassInfo::Define(&s_classInfo, name, version, BaseClassInfoOf<Base>(), sizeof(Class), abstract,                \
                         MakeClassLifetime<Class>(abstract), &DeclarePropertiesOf<Class>);                             \
    return s_classInfo;                                                                                                \
  }                                                                                                                    \
  CClassInfo* Class::GetClassInfo() const                                                                              \
  {                                                                                                                    \
    return GetStaticClassInfo();                                                                                       \
  }                                                                                                                    \
  [[maybe_unused]] static const bool s_registered##Class = RegisterClassInfo(&Class::GetStaticClassInfo);

// For CDoor the registered name becomes "CDoor" and the registration variable s_registeredCDoor.
// The class name is pasted into that identifier, so it must be written without a namespace
// qualifier.
#define IMPLEMENT_PERSISTENT(Class, version, Base) IMPLEMENT_PERSISTENT_NAMED(Class, #Class, version, Base, false)
// Passing true leaves create and createArray unset by MakeClassLifetime, while the properties are
// declared and the class registered like the others.
#define IMPLEMENT_PERSISTENT_ABSTRACT(Class, version, Base)                                                            \
  IMPLEMENT_PERSISTENT_NAMED(Class, #Class, version, Base, true)
