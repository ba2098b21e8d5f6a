#pragma once

// The reflection types: UField, UStruct (properties in own-then-super order), UScriptStruct (with
// native struct operations), UFunction, UClass (flags, CDO, interfaces, functions) and UEnum.

#include <functional>
#include <new>
#include <type_traits>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Templates/Tuple.h"
#include "UObject/Field.h"
#include "UObject/Object.h"

class FProperty;
class FOutputDevice;
struct FFrame;
class FText;

class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS(UField, UObject, CLASS_Abstract | CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	UField* Next = nullptr;
};

class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS(UStruct, UField, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuper) { SuperStruct = NewSuper; }
	// A struct counts as its own child.
	bool IsChildOf(const UStruct* SomeBase) const;
	template <typename T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	FORCEINLINE int32 GetPropertiesSize() const { return PropertiesSize; }
	FORCEINLINE int32 GetMinAlignment() const { return MinAlignment; }
	FORCEINLINE int32 GetStructureSize() const { return PropertiesSize; }
	void SetPropertiesSize(int32 NewSize) { PropertiesSize = NewSize; }
	void SetMinAlignment(int32 NewAlignment) { MinAlignment = NewAlignment; }

	// First property of this name in field order, without regard to case (own properties, then the supers').
	FProperty* FindPropertyByName(FName InName) const;
	// Appends an owned property (registration order is declaration order).
	void AddCppProperty(FProperty* Property);
	// Builds PropertyLink and derives the struct's layout facts; supers must be linked first.
	virtual void Link();
	bool IsLinked() const { return bLinked; }

	// Property-wise construction for structs without native operations (script-added data).
	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	// Copy and compare every property of the struct (supers included).
	void CopyScriptStructProperties(void* Dest, const void* Src) const;
	bool ComparePropertiesIdentical(const void* A, const void* B, uint32 PortFlags) const;

	FField* ChildProperties = nullptr;   // own properties in declaration order
	FProperty* PropertyLink = nullptr;   // own then super properties
	UField* Children = nullptr;          // own functions

protected:
	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	bool bLinked = false;
	friend struct FReflectionRegistrar;
};

// Native operations of a reflected struct, instantiated from its C++ type.
struct COREUOBJECT_API ICppStructOps
{
	ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
	virtual ~ICppStructOps() = default;
	virtual void Construct(void* Dest) = 0;
	virtual void Destruct(void* Dest) = 0;
	virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) = 0;
	virtual bool HasIdentical() const = 0;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) = 0;
	virtual bool HasGetTypeHash() const = 0;
	virtual uint32 GetStructTypeHash(const void* Src) = 0;
	virtual bool HasExportTextItem() const = 0;
	virtual bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) = 0;
	virtual bool HasImportTextItem() const = 0;
	virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) = 0;
	virtual bool HasZeroConstructor() const = 0;
	virtual bool HasDestructor() const = 0;
	virtual bool IsPlainOldData() const = 0;
	int32 GetSize() const { return Size; }
	int32 GetAlignment() const { return Alignment; }

private:
	int32 Size;
	int32 Alignment;
};

// Switches a struct type sets by specialising TStructOpsTypeTraits<T> (deriving from the base).
template <typename CPPSTRUCT>
struct TStructOpsTypeTraitsBase2
{
	enum
	{
		WithZeroConstructor = false,
		WithNoDestructor = false,
		WithCopy = !std::is_trivially_copyable_v<CPPSTRUCT>,
		WithIdenticalViaEquality = false,
		WithIdentical = false,
		WithExportTextItem = false,
		WithImportTextItem = false,
		WithSerializer = false,
		WithPostSerialize = false,
		WithAddStructReferencedObjects = false,
	};
};

template <typename CPPSTRUCT>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<CPPSTRUCT>
{
};

template <typename CPPSTRUCT>
struct TCppStructOps final : public ICppStructOps
{
	using TTraits = TStructOpsTypeTraits<CPPSTRUCT>;
	TCppStructOps() : ICppStructOps(int32(sizeof(CPPSTRUCT)), int32(alignof(CPPSTRUCT))) {}

	void Construct(void* Dest) override { ::new (Dest) CPPSTRUCT(); }
	void Destruct(void* Dest) override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
	bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
	{
		CPPSTRUCT* TypedDest = static_cast<CPPSTRUCT*>(Dest);
		const CPPSTRUCT* TypedSrc = static_cast<const CPPSTRUCT*>(Src);
		for (int32 Index = 0; Index < ArrayDim; ++Index) { TypedDest[Index] = TypedSrc[Index]; }
		return true;
	}
	bool HasIdentical() const override { return TTraits::WithIdenticalViaEquality || TTraits::WithIdentical; }
	bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) override
	{
		if constexpr (TTraits::WithIdenticalViaEquality)
		{
			bOutResult = *static_cast<const CPPSTRUCT*>(A) == *static_cast<const CPPSTRUCT*>(B);
			return true;
		}
		else if constexpr (TTraits::WithIdentical)
		{
			bOutResult = static_cast<const CPPSTRUCT*>(A)->Identical(static_cast<const CPPSTRUCT*>(B), PortFlags);
			return true;
		}
		return false;
	}
	bool HasGetTypeHash() const override { return requires(const CPPSTRUCT& V) { GetTypeHash(V); }; }
	uint32 GetStructTypeHash(const void* Src) override
	{
		if constexpr (requires(const CPPSTRUCT& V) { GetTypeHash(V); }) { return GetTypeHash(*static_cast<const CPPSTRUCT*>(Src)); }
		return 0;
	}
	bool HasExportTextItem() const override { return TTraits::WithExportTextItem; }
	bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) override
	{
		if constexpr (TTraits::WithExportTextItem)
		{
			return static_cast<const CPPSTRUCT*>(PropertyValue)->ExportTextItem(ValueStr, *static_cast<const CPPSTRUCT*>(DefaultValue ? DefaultValue : PropertyValue), Parent, PortFlags, ExportRootScope);
		}
		return false;
	}
	bool HasImportTextItem() const override { return TTraits::WithImportTextItem; }
	bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) override
	{
		if constexpr (TTraits::WithImportTextItem)
		{
			return static_cast<CPPSTRUCT*>(Data)->ImportTextItem(Buffer, PortFlags, OwnerObject, ErrorText);
		}
		return false;
	}
	bool HasZeroConstructor() const override { return TTraits::WithZeroConstructor; }
	bool HasDestructor() const override { return !(TTraits::WithNoDestructor || std::is_trivially_destructible_v<CPPSTRUCT>); }
	bool IsPlainOldData() const override { return std::is_trivially_copyable_v<CPPSTRUCT> && std::is_trivially_destructible_v<CPPSTRUCT>; }
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS(UScriptStruct, UStruct, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	~UScriptStruct() override;

	using ICppStructOps = ::ICppStructOps;
	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	void SetCppStructOps(ICppStructOps* Ops);

	EStructFlags StructFlags = STRUCT_NoFlags;

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const override;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const override;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	// Native identity when the struct has one, member-wise otherwise.
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const;
	uint32 GetStructTypeHash(const void* Src) const;
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	void Link() override;

private:
	ICppStructOps* CppStructOps = nullptr;
};

// The struct object of a reflected struct type (Core's value types are specialised in CoreNativeStructs.h).
template <typename T>
struct TBaseStructure
{
	static UScriptStruct* Get() { return T::StaticStruct(); }
};

template <typename T>
UScriptStruct* StaticStruct() { return TBaseStructure<T>::Get(); }

// Native entry of a function: reads its arguments from the frame, writes the result at Z_Param__Result.
using FNativeFuncPtr = void (*)(UObject* Context, FFrame& TheStack, void* const Z_Param__Result);
// A function body given as a callable over the parameter block (script classes).
using FScriptFunctionBody = std::function<void(UObject* Context, void* Parms)>;

class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_CLASS(UFunction, UStruct, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	uint16 ReturnValueOffset = MAX_uint16_Value;
	FNativeFuncPtr Func = nullptr;
	FScriptFunctionBody ScriptBody;

	static constexpr uint16 MAX_uint16_Value = 0xffff;

	FORCEINLINE bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
	FORCEINLINE bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	FProperty* GetReturnProperty() const;
	UClass* GetOuterUClass() const;
	// Same parameter kinds, sizes and parameter flags in the same order.
	bool IsSignatureCompatibleWith(const UFunction* OtherFunction) const;
	void SetNativeFunc(FNativeFuncPtr InFunc) { Func = InFunc; }
	FNativeFuncPtr GetNativeFunc() const { return Func; }
	void Invoke(UObject* Obj, FFrame& Stack, void* const Z_Param__Result);
	void Link() override;
};

struct FImplementedInterface
{
	UClass* Class = nullptr;
	int32 PointerOffset = 0;
	bool bImplementedByK2 = false;
	// Native classes: the address of the interface part of an object of the implementing class.
	void* (*CastToInterface)(UObject*) = nullptr;
};

using ClassConstructorType = void (*)(const FObjectInitializer&);

namespace EIncludeSuperFlag
{
	enum Type { ExcludeSuper, IncludeSuper };
}

class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS(UClass, UStruct, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	ClassConstructorType ClassConstructor = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	UClass* ClassWithin = nullptr;
	TArray<FImplementedInterface> Interfaces;
	int32 ClassUnique = 0;
	// The class's static AddReferencedObjects (references reflection cannot see).
	void (*ClassAddReferencedObjects)(UObject*, class FReferenceCollector&) = nullptr;

	UClass* GetSuperClass() const;
	FORCEINLINE bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
	FORCEINLINE bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	// The config file this class reads (Engine, Game, ...).
	FString GetConfigName() const { return ClassConfigName.ToString(); }

	// The class default object, created (constructor, then config) on first request.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <typename T>
	T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject()); }
	FName GetDefaultObjectName() const;

	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);
	void AddNativeFunction(const TCHAR* InName, FNativeFuncPtr InPointer);
	// This class or a super implements the interface (natively or by script).
	bool ImplementsInterface(const UClass* SomeInterface) const;
	void Link() override;

private:
	friend class UObject;
	friend struct FReflectionRegistrar;
	friend struct FObjectSystemPrivate;
	UObject* CreateDefaultObject();
	mutable UObject* ClassDefaultObject = nullptr;
	TMap<FName, UFunction*> FuncMap;
};

class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS(UEnum, UField, CLASS_Native | CLASS_Intrinsic, "/Script/CoreUObject")
public:
	enum class ECppForm : uint8
	{
		Regular,    // enum EName { A, B }: entries are "A"
		Namespaced, // namespace EName { enum Type { A } }: entries are "EName::A"
		EnumClass,  // enum class EName { A }: entries are "EName::A"
	};

	// Entries in declaration order; adds the hidden "<Enum>_MAX" entry (one past the largest value) when asked.
	void SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing = true);
	void SetDisplayName(int32 Index, const FString& DisplayName);
	ECppForm GetCppForm() const { return CppForm; }

	// Includes the hidden _MAX entry.
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	// The short name ("Red" for "EColor::Red"); past the end it is the None name's string.
	FString GetNameStringByIndex(int32 Index) const;
	FName GetNameByValue(int64 InValue) const;
	FString GetNameStringByValue(int64 InValue) const;
	int32 GetIndexByValue(int64 InValue) const;
	// Bare or qualified names, without regard to case unless CaseSensitive; INDEX_NONE when missing.
	int32 GetIndexByName(FName InName, EGetByNameFlags::Type Flags = EGetByNameFlags::None) const;
	int32 GetIndexByNameString(const FString& SearchString, EGetByNameFlags::Type Flags = EGetByNameFlags::None) const;
	int64 GetValueByName(FName InName, EGetByNameFlags::Type Flags = EGetByNameFlags::None) const;
	int64 GetValueByNameString(const FString& SearchString, EGetByNameFlags::Type Flags = EGetByNameFlags::None) const;
	bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	FString GetDisplayNameStringByIndex(int32 Index) const;
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FText GetDisplayNameTextByValue(int64 Value) const;
	FString GenerateFullEnumName(const TCHAR* InEnumName) const;

private:
	TArray<TPair<FName, int64>> Names;
	TArray<FString> DisplayNames;
	ECppForm CppForm = ECppForm::Regular;
};

// The enum object of a reflected enum type; specialised by the generated code.
template <typename T>
UEnum* StaticEnum();

// The struct objects of Core's value types (FGuid, FVector, FColor, ...).
#include "UObject/CoreNativeStructs.h"
