/*
 * Turns C++ types into reflection objects, letting overload-free compile-time branches pick each
 * property's kind. AddReflectedProperty strips a member's type to its element, TPropertyFactory
 * makes the matching property, calling itself for container elements, map keys and values and enum
 * underlying types, and FReflectionRegistrar attaches the result to its owner. Containers are
 * handled through tables of plain functions from TScriptArrayOps and TScriptSetOps, so code
 * holding only a void pointer can still grow, read or copy them. The registrar also takes the type
 * objects themselves, along with functions, interfaces and bit-field bools.
 */
#pragma once

// What the header tool's generated code calls: type-object creation, property registration by C++
// type (the compiler, not the tool, decides each property's kind), functions, interfaces, linking.

#include <cstddef>
#include <new>
#include <type_traits>

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

// Bit-field probes write a member of a zeroed buffer that holds no constructed object.
#define UE_REFLECTION_PROBE __attribute__((no_sanitize("vptr")))

// Constructs TClass in the memory X already holds and allocates nothing. A constructor taking the
// initializer wins over the default one; a class with neither fails to compile. The global ::new
// with a void pointer bypasses any operator new the class declares.
template <typename TClass>
void InternalConstructor(const FObjectInitializer& X)
{
	if constexpr (requires { TClass(X); }) { ::new (static_cast<void*>(X.GetObj())) TClass(X); }
	else { ::new (static_cast<void*>(X.GetObj())) TClass(); }
}

// The if constexpr is needed: merely naming InternalConstructor for an abstract class would
// instantiate a new-expression that cannot compile. Users of the result must expect null for
// abstract classes.
template <typename TClass>
constexpr ClassConstructorType GetInternalConstructor()
{
	if constexpr (std::is_abstract_v<TClass>) { return nullptr; }
	else { return &InternalConstructor<TClass>; }
}

struct COREUOBJECT_API FReflectionRegistrar
{
	// Creates the class object on first use (StaticClass); properties come later from Register<Module>Types().
	static void GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass, int32 Size, int32 Alignment,
		EClassFlags Flags, ClassConstructorType Constructor, UClass* (*SuperClassFn)(), const TCHAR* ConfigName,
		void (*AddReferencedObjectsFn)(UObject*, FReferenceCollector&) = nullptr);
	static void GetStaticStructBody(const TCHAR* PackageName, const TCHAR* Name, UScriptStruct*& ReturnStruct, ICppStructOps* Ops,
		UScriptStruct* (*SuperStructFn)(), EStructFlags Flags);
	static void GetStaticEnumBody(const TCHAR* PackageName, const TCHAR* Name, UEnum*& ReturnEnum);
	// EntryNames, Values and DisplayNames run in parallel: index i of each describes the same
	// entry, for i below Count.
	static void SetEnumEntries(UEnum* Enum, UEnum::ECppForm Form, const TCHAR* const* EntryNames, const int64* Values, const TCHAR* const* DisplayNames, int32 Count);

	static UFunction* CreateFunction(UObject* Outer, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Func, int32 ParmsSize, int32 ParmsAlignment);
	// With multiple inheritance the interface part usually lies at a different address from the
	// UObject part, so a compiled cast is supplied instead of reinterpreting the pointer.
	static void AddInterface(UClass* Class, UClass* InterfaceClass, void* (*Caster)(UObject*));
	// C++ offers neither an address nor offsetof for a bit-field. Its place can be learned by
	// letting Probe set the member in a zeroed buffer: if byte 12 becomes 0x04, the member is at
	// offset 12 with mask 0x04.
	static void AddBitfieldBool(UStruct* Owner, const TCHAR* Name, EPropertyFlags Flags, int32 ContainerSize, int32 ContainerAlignment, void (*Probe)(uint8*));
	static void AddPropertyToOwner(UStruct* Owner, FProperty* Property);
	// Links the type: requires its super type to be linked (registered) already.
	static void Link(UStruct* Struct);
};

// Type-erased operations of a TArray type.
template <typename ArrayType>
struct TScriptArrayOps
{
	using ElementType = typename ArrayType::ElementType;
	// In this struct each void pointer is cast straight back to ArrayType with no check, so it
	// must be the address of exactly that array type.
	static int32 Num(const void* A) { return static_cast<const ArrayType*>(A)->Num(); }
	static uint8* GetData(void* A) { return reinterpret_cast<uint8*>(static_cast<ArrayType*>(A)->GetData()); }
	// Returns the index of the first new element: adding 2 to an array of 3 returns 3. Growth may
	// move the storage, so fetch GetData again afterwards.
	static int32 AddValues(void* A, int32 Count) { return static_cast<ArrayType*>(A)->AddDefaulted(Count); }
	static void RemoveValues(void* A, int32 Index, int32 Count) { static_cast<ArrayType*>(A)->RemoveAt(Index, Count); }
	static void Empty(void* A, int32 Slack) { static_cast<ArrayType*>(A)->Empty(Slack); }
	// Needs raw memory of the array's size and alignment. Copy assigns rather than constructs, so
	// its Dest must have been through here first.
	static void Construct(void* A) { ::new (A) ArrayType(); }
	static void Destruct(void* A) { static_cast<ArrayType*>(A)->~ArrayType(); }
	static void Copy(void* Dest, const void* Src) { *static_cast<ArrayType*>(Dest) = *static_cast<const ArrayType*>(Src); }
	static const FScriptArrayOps* Get()
	{
		// Filled by position, so the order must match the fields of FScriptArrayOps. Construct,
		// Destruct and Copy are not part of this table; TPropertyFactory puts them on the
		// FArrayProperty itself.
		static const FScriptArrayOps Ops = { &Num, &GetData, &AddValues, &RemoveValues, &Empty };
		return &Ops;
	}
};

// Type-erased operations of a TSet type, or of a TMap type through its pair set.
template <typename ContainerType, typename SetType>
struct TScriptSetOps
{
	// A map keeps its pairs in a set, so one set of functions serves both containers, and an
	// element of a map is a whole key-value pair.
	static SetType& AsSet(void* C)
	{
		if constexpr (std::is_same_v<ContainerType, SetType>) { return *static_cast<SetType*>(C); }
		else { return static_cast<ContainerType*>(C)->GetPairSet(); }
	}
	static const SetType& AsSet(const void* C) { return AsSet(const_cast<void*>(C)); }
	static int32 Num(const void* C) { return AsSet(C).Num(); }
	// An upper bound for indexes, not a count. Removal can leave holes: after adding three
	// elements and removing index 1, Num is 2 but index 2 is still in use. Walk from 0 up to this
	// bound and test IsValidIndex for each.
	static int32 GetMaxIndex(const void* C) { return AsSet(C).GetMaxIndex(); }
	static bool IsValidIndex(const void* C, int32 Index) { return Index >= 0 && AsSet(C).IsValidId(FSetElementId::FromInteger(Index)); }
	// The index must be valid; nothing is tested here. Writing a new key through this pointer
	// leaves the stored hash out of date until Rehash.
	static uint8* GetElementPtr(void* C, int32 Index) { return reinterpret_cast<uint8*>(&AsSet(C)[FSetElementId::FromInteger(Index)]); }
	// Appended without looking for an equal element, which would be overwritten: the caller fills the new
	// slot and then rehashes.
	static int32 AddDefaultValue(void* C)
	{
		// Value-initialised, so plain numbers and pointers start at zero. In a set holding {0, 5},
		// an ordinary Add of this 0 would return the slot of the existing 0; AddNewByHash gives a
		// third slot instead.
		typename SetType::ElementType Default{};
		SetType& Set = AsSet(C);
		uint32 Hash;
		// Map pairs are hashed by key alone. The hash belongs to the default key, which is why the
		// slot cannot be found by its final key before the rehash.
		if constexpr (std::is_same_v<ContainerType, SetType>) { Hash = Set.HashKey(Default); }
		else { Hash = Set.HashKey(Default.Key); }
		return Set.AddNewByHash(Hash, MoveTemp(Default));
	}
	static int32 AddElement(void* C, const void* Element)
	{
		using Element_t = typename SetType::ElementType;
		if constexpr (std::is_same_v<ContainerType, SetType>) { return AsSet(C).Add(*static_cast<const Element_t*>(Element)).AsInteger(); }
		else
		{
			// Going through the map's Add keeps keys unique: with {1: 10}, adding (1, 20) leaves
			// one pair holding 20. The map's Add does not give an index, so the key is looked up
			// again.
			const Element_t& Pair = *static_cast<const Element_t*>(Element);
			static_cast<ContainerType*>(C)->Add(Pair.Key, Pair.Value);
			return AsSet(C).FindId(Pair.Key).AsInteger();
		}
	}
	// An invalid index is ignored, in contrast to GetElementPtr.
	static void RemoveAt(void* C, int32 Index) { if (IsValidIndex(C, Index)) { AsSet(C).Remove(FSetElementId::FromInteger(Index)); } }
	static void Empty(void* C, int32 Slack) { AsSet(C).Empty(Slack); }
	static void Rehash(void* C) { AsSet(C).Rehash(); }
	static void Construct(void* C) { ::new (C) ContainerType(); }
	static void Destruct(void* C) { static_cast<ContainerType*>(C)->~ContainerType(); }
	static void Copy(void* Dest, const void* Src) { *static_cast<ContainerType*>(Dest) = *static_cast<const ContainerType*>(Src); }
	static const FScriptSetOps* Get()
	{
		static const FScriptSetOps Ops = { &Num, &GetMaxIndex, &IsValidIndex, &GetElementPtr, &AddDefaultValue, &AddElement, &RemoveAt, &Empty, &Rehash, &Construct, &Destruct, &Copy };
		return &Ops;
	}
};

// These traits match the exact template only. A class derived from TSet, or a const TSet, counts
// as false, so const must be removed before asking.
template <typename T>
struct TIsReflectedTSet : std::false_type {};
template <typename E, typename F, typename A>
struct TIsReflectedTSet<TSet<E, F, A>> : std::true_type {};

template <typename T>
struct TIsReflectedTMap : std::false_type {};
template <typename K, typename V, typename A, typename F>
struct TIsReflectedTMap<TMap<K, V, A, F>> : std::true_type {};

template <typename T>
struct TIsReflectedTArray : std::false_type {};
template <typename E, typename A>
struct TIsReflectedTArray<TArray<E, A>> : std::true_type {};

template <typename T>
struct TIsTEnumAsByteType : std::false_type {};
// EnumType exists only in this specialisation, so it may be named only inside a branch that has
// tested value. The wrapper traits below work alike.
template <typename E>
struct TIsTEnumAsByteType<TEnumAsByte<E>> : std::true_type { using EnumType = E; };

template <typename T>
struct TIsScriptInterfaceType : std::false_type {};
template <typename I>
struct TIsScriptInterfaceType<TScriptInterface<I>> : std::true_type { using InterfaceType = I; };

template <typename T>
struct TIsWeakPtrType : std::false_type {};
template <typename C>
struct TIsWeakPtrType<TWeakObjectPtr<C>> : std::true_type { using ClassType = C; };

template <typename T>
struct TIsSoftObjectPtrType : std::false_type {};
template <typename C>
struct TIsSoftObjectPtrType<TSoftObjectPtr<C>> : std::true_type { using ClassType = C; };

template <typename T>
struct TIsSoftClassPtrType : std::false_type {};
template <typename C>
struct TIsSoftClassPtrType<TSoftClassPtr<C>> : std::true_type { using ClassType = C; };

template <typename T>
struct TIsTSubclassOfType : std::false_type {};
template <typename C>
struct TIsTSubclassOfType<TSubclassOf<C>> : std::true_type { using ClassType = C; };

// Makes the property object for a member of C++ type T. Unsupported types fail to compile.
// Flags an inner property (array element, set element, map key/value) takes from its container.
constexpr EPropertyFlags InnerFlagMask()
{
	// Flags outside this mask stay on the container alone. An inner wrapper type does not depend
	// on the container for CPF_UObjectWrapper, since its own factory branch adds it.
	return CPF_PersistentInstance | CPF_ExportObject | CPF_InstancedReference | CPF_ContainsInstancedReference | CPF_Config | CPF_EditConst |
		CPF_Deprecated | CPF_EditorOnly | CPF_AutoWeak | CPF_UObjectWrapper | CPF_Transient | CPF_SaveGame;
}

// The branch order matters. Wrappers, containers and delegates are classes too, so a branch for a
// new one must stand above the general is_class_v branch, or the type would be treated as a
// reflected struct.
template <typename T>
struct TPropertyFactory
{
	template <typename OwnerType>
	static FProperty* Create(OwnerType* Owner, FName Name, int32 Offset, EPropertyFlags Flags)
	{
		using namespace std;
		// The mask 0xff covers the whole byte of an ordinary bool; single-bit members come through
		// AddBitfieldBool instead.
		if constexpr (is_same_v<T, bool>) { return new FBoolProperty(Owner, Name, Offset, Flags, uint8(0xff), true); }
		else if constexpr (is_same_v<T, int8>) { return new FInt8Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, int16>) { return new FInt16Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, int32>) { return new FIntProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, int64>) { return new FInt64Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, uint8>) { return new FByteProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, uint16>) { return new FUInt16Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, uint32>) { return new FUInt32Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, uint64>) { return new FUInt64Property(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, float>) { return new FFloatProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, double>) { return new FDoubleProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, FName>) { return new FNameProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, FString>) { return new FStrProperty(Owner, Name, Offset, Flags); }
		else if constexpr (is_same_v<T, FText>) { return new FTextProperty(Owner, Name, Offset, Flags); }
		else if constexpr (TIsTEnumAsByteType<T>::value)
		{
			// Stays a byte property that merely knows its enum, whereas a bare enum type becomes
			// an FEnumProperty with a separate underlying property.
			FByteProperty* Property = new FByteProperty(Owner, Name, Offset, Flags);
			Property->Enum = StaticEnum<typename TIsTEnumAsByteType<T>::EnumType>();
			return Property;
		}
		else if constexpr (is_enum_v<T>)
		{
			using U = underlying_type_t<T>;
			// For bool the factory would return an FBoolProperty, which the cast to
			// FNumericProperty below must not receive.
			static_assert(!is_same_v<U, bool>, "enum with bool underlying type");
			FEnumProperty* Property = nullptr;
			// The typed null lets OwnerType be deduced, which a bare nullptr would not. The offset
			// is 0 because the number starts at the enum value's own address.
			FNumericProperty* Underlying = nullptr;
			// The underlying property belongs to the enum property; it is made first with a null owner field.
			Underlying = static_cast<FNumericProperty*>(TPropertyFactory<U>::Create(static_cast<FField*>(nullptr), FName(TEXT("UnderlyingType")), 0, CPF_None));
			Property = new FEnumProperty(Owner, Name, Offset, Flags, StaticEnum<T>(), Underlying);
			return Property;
		}
		else if constexpr (is_pointer_v<T>)
		{
			// The pointee may be only forward-declared here: its class comes from StaticClass<T>(), which
			// exists for reflected classes only (anything else fails to link).
			using Pointee = remove_cv_t<remove_pointer_t<T>>;
			// Constness of the pointee has been removed, so const and non-const pointers give the
			// same property. Pointers to numbers or to other pointers stop here.
			static_assert(is_class_v<Pointee>, "only pointers to reflected classes can be properties");
			// A bare UClass pointer names no base class, so UObject serves as the limit;
			// TSubclassOf supplies its own.
			if constexpr (is_same_v<Pointee, UClass>) { return new FClassProperty(Owner, Name, Offset, Flags, UObject::StaticClass()); }
			else { return new FObjectProperty(Owner, Name, Offset, Flags, StaticClass<Pointee>()); }
		}
		else if constexpr (TIsTSubclassOfType<T>::value)
		{
			static_assert(sizeof(T) == sizeof(UClass*), "TSubclassOf must hold one pointer");
			return new FClassProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, StaticClass<typename TIsTSubclassOfType<T>::ClassType>());
		}
		else if constexpr (TIsScriptInterfaceType<T>::value)
		{
			static_assert(sizeof(T) == sizeof(FScriptInterface), "TScriptInterface holds one FScriptInterface");
			// The template argument is the I-class, which has no class object; its UClassType
			// alias leads to the U-class that does.
			return new FInterfaceProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, TIsScriptInterfaceType<T>::InterfaceType::UClassType::StaticClass());
		}
		else if constexpr (TIsWeakPtrType<T>::value)
		{
			static_assert(sizeof(T) == sizeof(FWeakObjectPtr), "TWeakObjectPtr holds one FWeakObjectPtr");
			return new FWeakObjectProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, StaticClass<typename TIsWeakPtrType<T>::ClassType>());
		}
		else if constexpr (TIsSoftObjectPtrType<T>::value)
		{
			static_assert(sizeof(T) == sizeof(FSoftObjectPtr), "TSoftObjectPtr holds one FSoftObjectPtr");
			return new FSoftObjectProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, StaticClass<typename TIsSoftObjectPtrType<T>::ClassType>());
		}
		else if constexpr (TIsSoftClassPtrType<T>::value)
		{
			static_assert(sizeof(T) == sizeof(FSoftObjectPtr), "TSoftClassPtr holds one FSoftObjectPtr");
			return new FSoftClassProperty(Owner, Name, Offset, Flags | CPF_UObjectWrapper, StaticClass<typename TIsSoftClassPtrType<T>::ClassType>());
		}
		else if constexpr (TIsReflectedTArray<T>::value)
		{
			using Ops = TScriptArrayOps<T>;
			// For a TArray<int32> at offset 16, this property has offset 16 and Inner is an
			// FIntProperty with offset 0, counted from the start of an element. Inner has the
			// array property as owner field and shares its name.
			FArrayProperty* Property = new FArrayProperty(Owner, Name, Offset, Flags, int32(sizeof(T)), int32(alignof(T)), Ops::Get());
			Property->ConstructArray = &Ops::Construct;
			Property->DestructArray = &Ops::Destruct;
			Property->CopyArray = &Ops::Copy;
			Property->Inner = TPropertyFactory<typename T::ElementType>::Create(static_cast<FField*>(Property), Name, 0, Flags & InnerFlagMask());
			return Property;
		}
		else if constexpr (TIsReflectedTSet<T>::value)
		{
			using Element = typename T::ElementType;
			FSetProperty* Property = new FSetProperty(Owner, Name, Offset, Flags, int32(sizeof(T)), int32(alignof(T)), TScriptSetOps<T, T>::Get());
			Property->ElementProp = TPropertyFactory<Element>::Create(static_cast<FField*>(Property), Name, 0, Flags & InnerFlagMask());
			return Property;
		}
		else if constexpr (TIsReflectedTMap<T>::value)
		{
			using Pair = typename T::ElementType;
			// Naming the pair set as the second argument makes AsSet go through GetPairSet.
			FMapProperty* Property = new FMapProperty(Owner, Name, Offset, Flags, int32(sizeof(T)), int32(alignof(T)), TScriptSetOps<T, typename T::ElementSetType>::Get());
			// Key and value offsets count from the start of the pair. With a uint8 key followed by
			// an int32 value they are 0 and 4, PairSize is 8 and PairAlignment 4.
			Property->KeyProp = TPropertyFactory<typename T::KeyType>::Create(static_cast<FField*>(Property), FName(TEXT("Key")), int32(offsetof(Pair, Key)), Flags & InnerFlagMask());
			Property->ValueProp = TPropertyFactory<typename T::ValueType>::Create(static_cast<FField*>(Property), FName(TEXT("Value")), int32(offsetof(Pair, Value)), Flags & InnerFlagMask());
			Property->PairSize = int32(sizeof(Pair));
			Property->PairAlignment = int32(alignof(Pair));
			return Property;
		}
		else if constexpr (is_base_of_v<FMulticastScriptDelegate, T>)
		{
			// Declared delegate types derive from the base, hence is_base_of_v rather than
			// is_same_v. The property handles the member as the base type, so a derived type with
			// extra data would not fit.
			static_assert(sizeof(T) == sizeof(FMulticastScriptDelegate), "a dynamic delegate type adds no data");
			FMulticastDelegateProperty* Property = new FMulticastDelegateProperty(Owner, Name, Offset, Flags);
			if constexpr (requires { T::GetSignatureFunction(); }) { Property->SignatureFunction = T::GetSignatureFunction(); }
			return Property;
		}
		else if constexpr (is_base_of_v<FScriptDelegate, T>)
		{
			static_assert(sizeof(T) == sizeof(FScriptDelegate), "a dynamic delegate type adds no data");
			FDelegateProperty* Property = new FDelegateProperty(Owner, Name, Offset, Flags);
			if constexpr (requires { T::GetSignatureFunction(); }) { Property->SignatureFunction = T::GetSignatureFunction(); }
			return Property;
		}
		else if constexpr (is_class_v<T>)
		{
			// Takes the class types no earlier branch claimed. Core types such as FVector have
			// their TBaseStructure specialisation in CoreNativeStructs.h.
			UScriptStruct* Struct = TBaseStructure<T>::Get();
			return new FStructProperty(Owner, Name, Offset, Flags, Struct, int32(sizeof(T)), int32(alignof(T)));
		}
		else
		{
			// The condition depends on T so that it fails only when this branch is instantiated; a
			// plain false could reject the template itself.
			static_assert(sizeof(T) == 0, "this C++ type cannot be a reflected property");
			return nullptr;
		}
	}
};

// Registers one member (or parameter) of C++ type MemberType, a fixed array T[N] giving ArrayDim = N.
template <typename MemberType>
FProperty* AddReflectedProperty(UStruct* Owner, const TCHAR* Name, SIZE_T Offset, EPropertyFlags Flags)
{
	using Element = std::remove_cv_t<std::remove_all_extents_t<MemberType>>;
	// The property describes one element: int32 Values[4] becomes an FIntProperty with ArrayDim 4.
	// ArrayDim has room for one extent only, so int32[2][3] is refused.
	static_assert(std::rank_v<MemberType> <= 1, "multi-dimensional arrays cannot be properties");
	FProperty* Property = TPropertyFactory<Element>::Create(Owner, FName(Name), int32(Offset), Flags);
	if constexpr (std::rank_v<MemberType> == 1) { Property->ArrayDim = int32(std::extent_v<MemberType>); }
	// Attached last, so that the owner receives the property with its ArrayDim already set.
	FReflectionRegistrar::AddPropertyToOwner(Owner, Property);
	return Property;
}
