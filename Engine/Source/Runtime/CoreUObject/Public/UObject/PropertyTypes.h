/*
 * Lets code that knows a member only by its description construct, copy, compare, hash, print and
 * parse the value in raw memory. A property turns a container address into a value address through
 * its offset, and virtual element operations, mostly supplied by the TProperty template, act on
 * that address. Containers go through tables of function pointers for their concrete C++ type, and
 * pass each element on to inner properties. The script helpers wrap such a table together with one
 * container value, while TFieldIterator finds the properties of a struct and its supers. Flags and
 * alignment must be in place, and inner properties attached, before values are handled.
 */
#pragma once

// Properties: the reflected description of one member (kind, offset, size, flags) with type-erased
// value operations, the per-kind classes, TFieldIterator and the script container helpers.

#include <limits>
#include <type_traits>

#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Templates/TypeHash.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

class FOutputDevice;

// Base of the property kinds. Methods ending in _InContainer take the address of the owning object
// or struct and add the offset; the others expect the address of the value itself. Mixing up the
// two reads or writes the wrong memory, as both are void pointers.
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField, CASTCLASS_FProperty)
public:
	// The constructors differ only in the owner, a struct or another field. ArrayDim stays 1 and
	// MinAlignment stays 1 here; a derived constructor or the code that registers the property has
	// to raise them.
	FProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize)
		: FField(InOwner, InName), ElementSize(InElementSize), PropertyFlags(InFlags), Offset_Internal(InOffset) {}
	FProperty(FField* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize)
		: FField(InOwner, InName), ElementSize(InElementSize), PropertyFlags(InFlags), Offset_Internal(InOffset) {}

	// Length of a C-style array member. For int32 X[4] it is 4 and ElementSize is 4, so GetSize()
	// gives 16. A TArray member keeps 1 here, since its element count is part of the value.
	int32 ArrayDim = 1;
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;
	// TFieldIterator does not follow this link; it walks Next from the struct's ChildProperties.
	FProperty* PropertyLinkNext = nullptr;

	// Both getters return the same number. It is relative to whatever memory holds the value: for
	// the key and value properties of a map, that is the start of the pair.
	FORCEINLINE int32 GetOffset_ForInternal() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	FORCEINLINE int32 GetSize() const { return ArrayDim * ElementSize; }
	// For a property that has only CPF_Parm, asking for CPF_Parm | CPF_OutParm gives true here and
	// false from HasAllPropertyFlags. With CPF_None the answers swap: false here, true there.
	FORCEINLINE bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	FORCEINLINE bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	FORCEINLINE void SetPropertyFlags(EPropertyFlags Flags) { PropertyFlags |= Flags; }
	FORCEINLINE void ClearPropertyFlags(EPropertyFlags Flags) { PropertyFlags &= ~Flags; }
	int32 GetMinAlignment() const { return MinAlignment; }

	// With offset 16 and ElementSize 4, index 2 lands on byte 16 + 4 * 2 = 24 of the container.
	// The index is not checked against ArrayDim and a null container is not recognised, so callers
	// must rule out both.
	template <typename ValueType = void>
	FORCEINLINE ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex);
	}
	// Same arithmetic for read-only containers; the result stays const, so constness is not lost
	// on the way to the value.
	template <typename ValueType = void>
	FORCEINLINE const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex);
	}

	// Whole-property operations (all ArrayDim elements) at a value address.
	void InitializeValue(void* Dest) const;
	// Ends the lifetime that InitializeValue began. The memory itself is not released, and it must
	// be initialised again before it can be assigned to.
	void DestroyValue(void* Dest) const;
	void CopyCompleteValue(void* Dest, const void* Src) const;
	// Copies one element, whereas CopyCompleteValue covers the whole C-style array. The
	// destination must already hold a constructed value, because the kinds built on TProperty copy
	// by assignment.
	void CopySingleValue(void* Dest, const void* Src) const { CopyValuesInternal(Dest, Src, 1); }
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const { CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src)); }

	// One element: B may be null, meaning the default value.
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const
	{
		// B is tested before the offset is added. A null container plus an offset would be a
		// non-null address, and Identical could no longer tell that the default value is meant.
		return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
	}
	uint32 GetValueTypeHash(const void* Src) const;

	// The engine's text forms: numbers, True/False, names and strings, enum names, "(A=1,B=2)" structs,
	// quoted object paths or None, "(1,2,3)" arrays.
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const = 0;
	// Returns the position after the value, or null (leaving Data untouched) when the text is malformed.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText = nullptr) const;

	virtual FString GetCPPType() const = 0;
	// Called by the owner's Link(): derives flags and alignment.
	virtual void LinkInternal() {}
	// Object references inside a value of this property (for garbage collection and duplication).
	virtual bool ContainsObjectReference() const { return false; }

	// Element-level operations implemented by each kind.
	virtual void InitializeValueInternal(void* Dest) const = 0;
	// Like InitializeValueInternal, this handles exactly one element, while CopyValuesInternal
	// receives a count. Stepping over ArrayDim is up to the caller.
	virtual void DestroyValueInternal(void* Dest) const = 0;
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const = 0;
	// Zero is the answer for kinds without a hash, so the number alone does not show whether a
	// value can be hashed; CPF_HasGetValueTypeHash does.
	virtual uint32 GetValueTypeHashInternal(const void* Src) const { return 0; }
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;

protected:
	// The offset and alignment have no public setter, so registration and struct code reach them
	// as friends.
	friend struct FReflectionRegistrar;
	friend class UStruct;
	int32 Offset_Internal = 0;
	int32 MinAlignment = 1;
};

// The value operations of a property kind with a C++ type.
template <typename InTCppType, typename TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	using TCppType = InTCppType;
	// The owner is a template parameter so that one constructor serves both base constructors.
	// Element size and alignment come from the C++ type, which keeps them in step with what the
	// compiler laid out.
	template <typename OwnerType>
	TProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags)
		: TInPropertyBaseClass(InOwner, InName, InOffset, InFlags, int32(sizeof(TCppType)))
	{
		this->MinAlignment = int32(alignof(TCppType));
	}

	// Value-initialises, so numbers come out as 0 rather than undetermined.
	static FORCEINLINE TCppType GetDefaultPropertyValue() { return TCppType(); }
	// Returns a reference into the property's memory, not a copy, so it changes with the value and
	// dies with it. These static accessors trust the caller that the address really holds a
	// TCppType.
	static FORCEINLINE const TCppType& GetPropertyValue(const void* A) { return *static_cast<const TCppType*>(A); }
	static FORCEINLINE TCppType* GetPropertyValuePtr(void* A) { return static_cast<TCppType*>(A); }
	static FORCEINLINE void SetPropertyValue(void* A, const TCppType& Value) { *static_cast<TCppType*>(A) = Value; }
	FORCEINLINE const TCppType& GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValue(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	FORCEINLINE void SetPropertyValue_InContainer(void* A, const TCppType& Value, int32 ArrayIndex = 0) const { SetPropertyValue(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex), Value); }
	FORCEINLINE TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const { return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }

	// The parentheses matter: they value-initialise, so an int32 becomes 0 instead of keeping the
	// bytes that were there. Dest must be raw memory; running this over a live string would lose
	// the string's allocation.
	void InitializeValueInternal(void* Dest) const override { ::new (Dest) TCppType(); }
	// Calls the destructor only and frees no memory. For trivially destructible types it does
	// nothing, which is the case CPF_NoDestructor records.
	void DestroyValueInternal(void* Dest) const override { static_cast<TCppType*>(Dest)->~TCppType(); }
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override
	{
		// Assignment, not construction: every destination element must already be alive, and its
		// old contents are released by its own operator.
		for (int32 Index = 0; Index < Count; ++Index) { static_cast<TCppType*>(Dest)[Index] = static_cast<const TCppType*>(Src)[Index]; }
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		// A named local, so both arms of the conditional below are const lvalues and B is passed
		// on by reference. A temporary in its place would force a copy of B on each comparison.
		const TCppType Default = TCppType();
		return ValuesIdentical(GetPropertyValue(A), B ? GetPropertyValue(B) : Default);
	}
	uint32 GetValueTypeHashInternal(const void* Src) const override
	{
		// Decided at compile time: if GetTypeHash accepts the type its result is used, otherwise
		// the hash is 0 for every value.
		if constexpr (requires(const TCppType& V) { GetTypeHash(V); }) { return GetTypeHash(GetPropertyValue(Src)); }
		return 0;
	}
	void LinkInternal() override
	{
		// Collects what the type traits prove. An int32 ends up with all four flags; a type with
		// its own destructor and copy constructor, such as FString, can get only the hash flag.
		// The result is OR-ed in, so flags given at construction survive.
		EPropertyFlags Derived = CPF_None;
		if constexpr (std::is_trivially_destructible_v<TCppType>) { Derived |= CPF_NoDestructor; }
		if constexpr (std::is_trivially_copyable_v<TCppType> && std::is_trivially_destructible_v<TCppType>) { Derived |= CPF_IsPlainOldData | CPF_ZeroConstructor; }
		if constexpr (requires(const TCppType& V) { GetTypeHash(V); }) { Derived |= CPF_HasGetValueTypeHash; }
		this->SetPropertyFlags(Derived);
	}

protected:
	// The point where a kind replaces plain == with its own idea of equality, as strings and texts
	// do. A type without a usable == is reported as different, even from itself.
	virtual bool ValuesIdentical(const TCppType& A, const TCppType& B) const
	{
		if constexpr (requires { A == B; }) { return A == B; }
		return false;
	}
};

// Lets callers read and write a number of any width without knowing its type: values travel as
// int64, uint64 or double and are converted at the memory.
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD(FNumericProperty, FProperty, CASTCLASS_FNumericProperty)
public:
	using FProperty::FProperty;
	virtual bool IsFloatingPoint() const { return false; }
	virtual bool IsInteger() const { return true; }
	virtual bool IsEnum() const { return false; }
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	virtual FString GetNumericPropertyValueToString(const void* Data) const = 0;
	// Fails (leaving Data untouched) on text that is no number of this kind.
	virtual bool SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const = 0;
	// An int argument converts equally well to int64 and uint64, so without this overload the call
	// would be ambiguous. Going through int64 keeps the sign: -1 stays -1.
	void SetIntPropertyValue(void* Data, int32 Value) const { SetIntPropertyValue(Data, int64(Value)); }
};

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API FString FormatNumber(int64 Value);
	COREUOBJECT_API FString FormatNumber(uint64 Value);
	// The flag tells the formatter that the value started as a float. 0.1f widens to about
	// 0.100000001490116, and nothing in the double itself shows that the extra digits carry no
	// information.
	COREUOBJECT_API FString FormatNumber(double Value, bool bIsFloat);
	// Strict parsers: the whole token must be a number; End receives the position after it.
	COREUOBJECT_API bool ParseSigned(const TCHAR* Buffer, int64& OutValue, const TCHAR*& End);
	COREUOBJECT_API bool ParseUnsigned(const TCHAR* Buffer, uint64& OutValue, const TCHAR*& End);
	COREUOBJECT_API bool ParseDouble(const TCHAR* Buffer, double& OutValue, const TCHAR*& End);
	// A token of letters, digits, '_', '-', '.', ':' and '/'; or a quoted string with escapes.
	COREUOBJECT_API const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDottedNames = true);
	COREUOBJECT_API void AppendQuoted(FString& Out, const FString& Value);
}

template <typename InTCppType>
class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
	using Base = TProperty<InTCppType, FNumericProperty>;

public:
	using TCppType = InTCppType;
	using Base::Base;

	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	bool IsInteger() const override { return std::is_integral_v<TCppType>; }
	// Converts without a range check, unlike ImportNumber. Storing 300 in an int8 keeps the low
	// byte and leaves 300 - 256 = 44.
	void SetIntPropertyValue(void* Data, int64 Value) const override { *static_cast<TCppType*>(Data) = TCppType(Value); }
	void SetIntPropertyValue(void* Data, uint64 Value) const override { *static_cast<TCppType*>(Data) = TCppType(Value); }
	// For integer kinds the fraction is cut off towards zero, so 2.9 becomes 2 and -2.9 becomes
	// -2. The truncated value must fit the type, as C++ does not define the conversion otherwise.
	void SetFloatingPointPropertyValue(void* Data, double Value) const override { *static_cast<TCppType*>(Data) = TCppType(Value); }
	int64 GetSignedIntPropertyValue(const void* Data) const override { return int64(*static_cast<const TCppType*>(Data)); }
	// A negative signed value wraps: -1 in an int32 reads as 18446744073709551615. Ask
	// IsFloatingPoint or use the signed getter when the sign matters.
	uint64 GetUnsignedIntPropertyValue(const void* Data) const override { return uint64(*static_cast<const TCppType*>(Data)); }
	double GetFloatingPointPropertyValue(const void* Data) const override { return double(*static_cast<const TCppType*>(Data)); }
	FString GetNumericPropertyValueToString(const void* Data) const override
	{
		using namespace UE::CoreUObject::Private;
		const TCppType Value = *static_cast<const TCppType*>(Data);
		// The explicit widening selects the FormatNumber overload. An int8 passed as it is would
		// fit the int64 and uint64 overloads equally well and fail to compile.
		if constexpr (std::is_floating_point_v<TCppType>) { return FormatNumber(double(Value), std::is_same_v<TCppType, float>); }
		else if constexpr (std::is_signed_v<TCppType>) { return FormatNumber(int64(Value)); }
		else { return FormatNumber(uint64(Value)); }
	}
	bool SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const override
	{
		const TCHAR* End = nullptr;
		return ImportNumber(Value, Data, End) && *End == 0;
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override
	{
		// Appends rather than assigns, so exporters of structs and containers can build one string
		// from many values. The default value, parent and port flags have no influence on a
		// number.
		ValueStr += GetNumericPropertyValueToString(PropertyValue);
	}
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override
	{
		const TCHAR* End = nullptr;
		// Hands back the position after the number, so text may follow it: for "7,8" an importer
		// of a list can go on at the comma. A failed parse gives null.
		return ImportNumber(Buffer, Data, End) ? End : nullptr;
	}

protected:
	// Parses in the widest type of the same family, checks the range, and only then narrows into
	// Data. Data is written on the paths that return true and on no others.
	bool ImportNumber(const TCHAR* Buffer, void* Data, const TCHAR*& End) const
	{
		using namespace UE::CoreUObject::Private;
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			double Parsed = 0;
			if (!ParseDouble(Buffer, Parsed, End)) { return false; }
			*static_cast<TCppType*>(Data) = TCppType(Parsed);
			return true;
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			int64 Parsed = 0;
			// The range test runs only after a successful parse, so Parsed is meaningful there.
			// For an int8 the text "200" parses but exceeds 127 and is refused instead of wrapping
			// to -56. For int64 the limits exclude nothing.
			if (!ParseSigned(Buffer, Parsed, End) || Parsed < int64(std::numeric_limits<TCppType>::min()) || Parsed > int64(std::numeric_limits<TCppType>::max())) { return false; }
			*static_cast<TCppType*>(Data) = TCppType(Parsed);
			return true;
		}
		else
		{
			uint64 Parsed = 0;
			// No lower bound is needed for an unsigned result. For a uint16, "70000" is above
			// 65535 and is refused; "65535" is accepted.
			if (!ParseUnsigned(Buffer, Parsed, End) || Parsed > uint64(std::numeric_limits<TCppType>::max())) { return false; }
			*static_cast<TCppType*>(Data) = TCppType(Parsed);
			return true;
		}
	}
};

// The field declaration names FNumericProperty as the super rather than the template in between,
// which has no cast flag of its own. #TCpp turns the type argument into text, so int32 reports
// "int32" as its C++ type.
#define DECLARE_NUMERIC_PROPERTY(TClass, TCpp, TCast) \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCpp> \
	{ \
		DECLARE_FIELD(TClass, FNumericProperty, TCast) \
	public: \
		using TProperty_Numeric<TCpp>::TProperty_Numeric; \
		FString GetCPPType() const override { return TEXT(#TCpp); } \
	};

// uint8 does not appear in this list because FByteProperty, which can carry an enum, stands for
// it.
DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, CASTCLASS_FInt8Property)
DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, CASTCLASS_FInt16Property)
DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, CASTCLASS_FIntProperty)
DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, CASTCLASS_FInt64Property)
DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, CASTCLASS_FUInt16Property)
DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, CASTCLASS_FUInt32Property)
DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, CASTCLASS_FUInt64Property)
DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, CASTCLASS_FFloatProperty)
DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, CASTCLASS_FDoubleProperty)

// uint8, optionally with an enum (TEnumAsByte and the underlying property of a uint8 enum class).
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_FIELD(FByteProperty, FNumericProperty, CASTCLASS_FByteProperty)
public:
	using TProperty_Numeric<uint8>::TProperty_Numeric;
	// Null for a plain number, in which case IsEnum is false. It is not a constructor argument, so
	// whoever creates the property assigns it afterwards.
	UEnum* Enum = nullptr;

	UEnum* GetIntPropertyEnum() const override { return Enum; }
	bool IsEnum() const override { return Enum != nullptr; }
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

// A bool, either a whole byte or one bit of a bit-field (ByteOffset/ByteMask/FieldMask).
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_FIELD(FBoolProperty, FProperty, CASTCLASS_FBoolProperty)
public:
	// ByteOffset is always 0 here, so InOffset must already point at the byte that contains the
	// bit. The same mask serves for reading and writing. For a native bool it has to include bit
	// 0, because SetPropertyValue stores 1 and GetPropertyValue tests the mask.
	template <typename OwnerType>
	FBoolProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, uint8 InBitMask, bool bInNativeBool)
		: FProperty(InOwner, InName, InOffset, InFlags, 1), FieldSize(1), ByteOffset(0), ByteMask(InBitMask), FieldMask(InBitMask), bNativeBool(bInNativeBool) {}

	uint8 FieldSize;
	uint8 ByteOffset;
	uint8 ByteMask;
	uint8 FieldMask;

	FORCEINLINE bool IsNativeBool() const { return bNativeBool; }
	FORCEINLINE uint8 GetFieldMask() const { return FieldMask; }
	FORCEINLINE uint8 GetByteMask() const { return ByteMask; }
	// With byte 0x05 and mask 0x04 the result is 0x04, hence true; the other bits of the byte do
	// not count.
	FORCEINLINE bool GetPropertyValue(const void* A) const { return (static_cast<const uint8*>(A)[ByteOffset] & FieldMask) != 0; }
	FORCEINLINE void SetPropertyValue(void* A, bool Value) const
	{
		// A bit-field member shares its byte with its neighbours, so only its own bit may change:
		// clearing mask 0x04 in 0x05 leaves 0x01, and setting it again restores 0x05. A native
		// bool owns the byte and overwrites it.
		uint8* Byte = static_cast<uint8*>(A) + ByteOffset;
		*Byte = bNativeBool ? uint8(Value ? 1 : 0) : uint8((*Byte & ~FieldMask) | (Value ? ByteMask : 0));
	}
	bool GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	void SetPropertyValue_InContainer(void* A, bool Value, int32 ArrayIndex = 0) const { SetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex), Value); }
	static FORCEINLINE bool GetDefaultPropertyValue() { return false; }

	// Compares the two truth values, not the bytes, so differing neighbour bits do not make two
	// flags unequal. A null B stands for false.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetPropertyValue(A) == (B ? GetPropertyValue(B) : false); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return bNativeBool ? FString(TEXT("bool")) : FString(TEXT("uint8")); }
	// For a bit-field this clears one bit and keeps the rest of the byte, so initialising one flag
	// does not undo a neighbour that was set before.
	void InitializeValueInternal(void* Dest) const override { SetPropertyValue(Dest, false); }
	void DestroyValueInternal(void* Dest) const override {}
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	uint32 GetValueTypeHashInternal(const void* Src) const override { return GetPropertyValue(Src) ? 1u : 0u; }
	void LinkInternal() override { SetPropertyFlags(CPF_IsPlainOldData | CPF_NoDestructor | CPF_ZeroConstructor | CPF_HasGetValueTypeHash); }

private:
	bool bNativeBool;
};

// An enum class member: the value lives in its underlying numeric property.
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty, CASTCLASS_FEnumProperty)
public:
	// Size and alignment are taken from the underlying property, so an enum class based on uint8
	// occupies 1 byte. InUnderlying is dereferenced while the base is being built and therefore
	// must not be null.
	template <typename OwnerType>
	FEnumProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum, FNumericProperty* InUnderlying)
		: FProperty(InOwner, InName, InOffset, InFlags, InUnderlying->ElementSize), Enum(InEnum), UnderlyingProp(InUnderlying) { MinAlignment = InUnderlying->GetMinAlignment(); }
	~FEnumProperty() override;

	UEnum* GetEnum() const { return Enum; }
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }

	// This and the other value operations pass the value address straight to the underlying
	// property. That property's own offset plays no part, and there must be no second addition of
	// an offset here.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return UnderlyingProp->Identical(A, B, PortFlags); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override;
	void InitializeValueInternal(void* Dest) const override { UnderlyingProp->InitializeValueInternal(Dest); }
	// The value is a plain integer, so there is nothing to tear down.
	void DestroyValueInternal(void* Dest) const override {}
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override { UnderlyingProp->CopyValuesInternal(Dest, Src, Count); }
	uint32 GetValueTypeHashInternal(const void* Src) const override { return UnderlyingProp->GetValueTypeHashInternal(Src); }
	// Written out by hand because this class knows no C++ type from which the flags could be
	// derived.
	void LinkInternal() override { SetPropertyFlags(CPF_IsPlainOldData | CPF_NoDestructor | CPF_ZeroConstructor | CPF_HasGetValueTypeHash); }

private:
	UEnum* Enum;
	FNumericProperty* UnderlyingProp;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
	DECLARE_FIELD(FNameProperty, FProperty, CASTCLASS_FNameProperty)
public:
	using TProperty<FName, FProperty>::TProperty;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("FName"); }
	// Replaces the derivation from type traits with a fixed set. It holds as long as an FName can
	// be copied byte by byte and zeroed memory forms a valid name.
	void LinkInternal() override { SetPropertyFlags(CPF_IsPlainOldData | CPF_NoDestructor | CPF_ZeroConstructor | CPF_HasGetValueTypeHash); }
};

// Equality is overridden because FString's own == ignores case: "Abc" and "ABC" would count as
// identical, and an edit that changes only the case would go unnoticed.
class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_FIELD(FStrProperty, FProperty, CASTCLASS_FStrProperty)
public:
	using TProperty<FString, FProperty>::TProperty;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("FString"); }

protected:
	// Case-sensitive: a change of case is a change of value.
	bool ValuesIdentical(const FString& A, const FString& B) const override { return A.Equals(B, ESearchCase::CaseSensitive); }
};

class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_FIELD(FTextProperty, FProperty, CASTCLASS_FTextProperty)
public:
	using TProperty<FText, FProperty>::TProperty;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("FText"); }
	// Texts have no hash: they cannot be set elements or map keys.
	uint32 GetValueTypeHashInternal(const void* Src) const override { return 0; }
	// Empty so that no flags are derived. CPF_HasGetValueTypeHash in particular stays off,
	// matching the constant hash of 0 above.
	void LinkInternal() override {}

protected:
	// Identity is the display string.
	bool ValuesIdentical(const FText& A, const FText& B) const override { return A.ToString().Equals(B.ToString(), ESearchCase::CaseSensitive); }
};

class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_FIELD(FStructProperty, FProperty, CASTCLASS_FStructProperty)
public:
	// Size and alignment come from the caller and are not read from InStruct. The struct itself is
	// still needed before any value is handled, since the operations below call through it without
	// a null check.
	template <typename OwnerType>
	FStructProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct, int32 InSize, int32 InAlignment)
		: FProperty(InOwner, InName, InOffset, InFlags, InSize), Struct(InStruct) { MinAlignment = InAlignment; }

	UScriptStruct* Struct;

	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override;
	void InitializeValueInternal(void* Dest) const override { Struct->InitializeStruct(Dest); }
	void DestroyValueInternal(void* Dest) const override { Struct->DestroyStruct(Dest); }
	// The count goes to the struct in one call, so a C-style array of structs is copied as one
	// block of elements.
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override { Struct->CopyScriptStruct(Dest, Src, Count); }
	uint32 GetValueTypeHashInternal(const void* Src) const override { return Struct->GetStructTypeHash(Src); }
	void LinkInternal() override;
	bool ContainsObjectReference() const override;
};

class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD(FObjectPropertyBase, FProperty, CASTCLASS_FObjectPropertyBase)
public:
	// The value is a raw pointer whatever the class, so size and alignment are those of UObject*.
	// PropertyClass only narrows what may be stored.
	template <typename OwnerType>
	FObjectPropertyBase(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
		: FProperty(InOwner, InName, InOffset, InFlags, int32(sizeof(UObject*))), PropertyClass(InClass) { MinAlignment = int32(alignof(UObject*)); }

	UClass* PropertyClass;

	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const { return *static_cast<UObject* const*>(PropertyValueAddress); }
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const { return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex)); }
	// Stores the pointer without comparing it with PropertyClass; the caller has to know that the
	// object fits. AllowObject is the place where a kind states what it accepts.
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const { *static_cast<UObject**>(PropertyValueAddress) = Value; }
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const { SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value); }
	void SetPropertyClass(UClass* NewClass) { PropertyClass = NewClass; }

	// Compares addresses: two separate objects with equal contents are different. A null B matches
	// only a null pointer.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override { *static_cast<UObject**>(Dest) = nullptr; }
	// Dropping the pointer does not touch the object, whose lifetime is not tied to this value.
	void DestroyValueInternal(void* Dest) const override {}
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override
	{
		for (int32 Index = 0; Index < Count; ++Index) { static_cast<UObject**>(Dest)[Index] = static_cast<UObject* const*>(Src)[Index]; }
	}
	uint32 GetValueTypeHashInternal(const void* Src) const override { return GetTypeHash(GetObjectPropertyValue(Src)); }
	void LinkInternal() override;
	// Makes containers and structs that hold such a value report a reference too, since they ask
	// their inner properties. Returning false here would hide the object from the collector.
	bool ContainsObjectReference() const override { return true; }

protected:
	// Whether an object may be stored here (class properties check the meta class too).
	virtual bool AllowObject(UObject* Object) const;
};

// The concrete kind for plain object pointers. Weak and soft references do not derive from it, so
// a cast to this class never yields a property whose value is not a raw pointer.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
	DECLARE_FIELD(FObjectProperty, FObjectPropertyBase, CASTCLASS_FObjectProperty)
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	FString GetCPPType() const override;
};

// UClass* and TSubclassOf<T>: an object property whose value is a class derived from MetaClass.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD(FClassProperty, FObjectProperty, CASTCLASS_FClassProperty)
public:
	// The stored object is itself a class, so PropertyClass is always UClass and the real
	// restriction sits in MetaClass. For TSubclassOf<AActor> that means PropertyClass UClass and
	// MetaClass AActor.
	template <typename OwnerType>
	FClassProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass)
		: FObjectProperty(InOwner, InName, InOffset, InFlags, UClass::StaticClass()), MetaClass(InMetaClass) {}

	UClass* MetaClass;
	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	FString GetCPPType() const override;

protected:
	bool AllowObject(UObject* Object) const override;
};

// The type-erased operations of one concrete TArray type.
struct FScriptArrayOps
{
	// These functions take the address of the container, not of its elements. Each table belongs
	// to one array type, because constructing, moving and destroying elements depends on the
	// element type; using the table of another type corrupts the array.
	int32 (*Num)(const void* Array);
	uint8* (*GetData)(void* Array);
	// Appends Count default-constructed elements; returns the index of the first.
	int32 (*AddValues)(void* Array, int32 Count);
	void (*RemoveValues)(void* Array, int32 Index, int32 Count);
	void (*Empty)(void* Array, int32 Slack);
};

class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty, CASTCLASS_FArrayProperty)
public:
	// InSize and InAlignment describe the TArray object itself, not its elements, whose size comes
	// from Inner. The table is kept by pointer and must outlive the property.
	template <typename OwnerType>
	FArrayProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, const FScriptArrayOps* InOps)
		: FProperty(InOwner, InName, InOffset, InFlags, InSize), Ops(InOps) { MinAlignment = InAlignment; }
	~FArrayProperty() override;

	// Null until it is attached after construction. FScriptArrayHelper reads it without a check,
	// so no helper may be made before then.
	FProperty* Inner = nullptr;
	const FScriptArrayOps* Ops;

	// Calls through a pointer that is null by default. ConstructArray, DestructArray and CopyArray
	// have to be filled in before the first value is initialised, destroyed or copied.
	void InitializeValueInternal(void* Dest) const override { ConstructArray(Dest); }
	void DestroyValueInternal(void* Dest) const override { DestructArray(Dest); }
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	// Arrays offer no hash, so the result is 0 whatever they contain.
	uint32 GetValueTypeHashInternal(const void* Src) const override { return 0; }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override;
	void LinkInternal() override;
	// The test for Inner lets this be asked while the property is still being put together; the
	// answer is false until an element property exists.
	bool ContainsObjectReference() const override { return Inner && Inner->ContainsObjectReference(); }

	// Constructing/destroying the container itself (its C++ type's constructor and destructor).
	void (*ConstructArray)(void* Dest) = nullptr;
	void (*DestructArray)(void* Dest) = nullptr;
	void (*CopyArray)(void* Dest, const void* Src) = nullptr;
};

// Type-erased access to an array value through its property.
class FScriptArrayHelper
{
public:
	// Copies the element size out of Inner, so Inner must be attached and final. The const is cast
	// away so that one helper serves readers and writers; a caller who holds a const array must
	// keep to the reading methods.
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty), Array(const_cast<void*>(InArray)), ElementSize(InProperty->Inner->ElementSize) {}


	FORCEINLINE int32 Num() const { return Property->Ops->Num(Array); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Index 0 is allowed even for an empty array, so that the start of the data can be fetched
	// without a special case. Such a pointer must not be read. Any other index has to be below
	// Num().
	FORCEINLINE uint8* GetRawPtr(int32 Index = 0)
	{
		check(Index == 0 || IsValidIndex(Index));
		// The index is widened before the multiplication: 300,000,000 elements of 8 bytes give
		// 2,400,000,000, which would overflow an int32.
		return Property->Ops->GetData(Array) + SIZE_T(Index) * ElementSize;
	}
	int32 AddValue() { return AddValues(1); }
	// The new elements are default-constructed at the end, and the index of the first is returned.
	// Adding can move the storage, so pointers from GetRawPtr have to be fetched again.
	int32 AddValues(int32 Count) { return Property->Ops->AddValues(Array, Count); }
	void RemoveValues(int32 Index, int32 Count = 1) { Property->Ops->RemoveValues(Array, Index, Count); }
	void EmptyValues(int32 Slack = 0) { Property->Ops->Empty(Array, Slack); }
	// Passes the count as slack first, so that the space is asked for before the elements are
	// added. The old contents are gone; every element afterwards has its default value.
	void EmptyAndAddValues(int32 Count) { EmptyValues(Count); AddValues(Count); }
	void Resize(int32 NewNum)
	{
		// Growing from 3 to 5 appends 2 default elements; shrinking from 5 to 3 removes 2 starting
		// at index 3. Elements below the smaller of the two counts keep their values, and an equal
		// size changes nothing.
		const int32 Current = Num();
		if (NewNum > Current) { AddValues(NewNum - Current); }
		else if (NewNum < Current) { RemoveValues(NewNum, Current - NewNum); }
	}

private:
	const FArrayProperty* Property;
	void* Array;
	int32 ElementSize;
};

// TWeakObjectPtr<T> members. Not an FObjectPropertyBase: the value is no raw pointer, and it holds no
// strong reference for the collector.
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr, FProperty>
{
	DECLARE_FIELD(FWeakObjectProperty, FProperty, CASTCLASS_FWeakObjectProperty)
public:
	template <typename OwnerType>
	FWeakObjectProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
		: TProperty<FWeakObjectPtr, FProperty>(InOwner, InName, InOffset, InFlags), PropertyClass(InClass) {}
	UClass* PropertyClass;
	// Resolves the weak pointer on each call, so the result can be null although an object was
	// stored, once that object is gone.
	UObject* GetObjectPropertyValue(const void* Value) const { return GetPropertyValue(Value).Get(); }
	// Assigns through the weak pointer's own operator, so the object is recorded in weak form.
	// Writing a raw UObject* into this memory would corrupt the value.
	void SetObjectPropertyValue(void* Value, UObject* Object) const { *GetPropertyValuePtr(Value) = Object; }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("TWeakObjectPtr"); }
};

// TSoftObjectPtr<T> members (a path; the object need not be in memory).
class COREUOBJECT_API FSoftObjectProperty : public TProperty<FSoftObjectPtr, FProperty>
{
	DECLARE_FIELD(FSoftObjectProperty, FProperty, CASTCLASS_FSoftObjectProperty)
public:
	// PropertyClass describes the object the path leads to. ContainsObjectReference is not
	// overridden, so a soft reference does not keep its target alive.
	template <typename OwnerType>
	FSoftObjectProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
		: TProperty<FSoftObjectPtr, FProperty>(InOwner, InName, InOffset, InFlags), PropertyClass(InClass) {}
	UClass* PropertyClass;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("TSoftObjectPtr"); }
};

// TSoftClassPtr<T> members.
class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	DECLARE_FIELD(FSoftClassProperty, FSoftObjectProperty, CASTCLASS_FSoftClassProperty)
public:
	// Here the target is a class, so PropertyClass is fixed to UClass and MetaClass holds the base
	// it must derive from, the same split as in FClassProperty.
	template <typename OwnerType>
	FSoftClassProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass)
		: FSoftObjectProperty(InOwner, InName, InOffset, InFlags, UClass::StaticClass()), MetaClass(InMetaClass) {}
	UClass* MetaClass;
	FString GetCPPType() const override { return TEXT("TSoftClassPtr"); }
};

// TScriptInterface<I> members: the object (a strong reference) and its interface address.
class COREUOBJECT_API FInterfaceProperty : public TProperty<FScriptInterface, FProperty>
{
	DECLARE_FIELD(FInterfaceProperty, FProperty, CASTCLASS_FInterfaceProperty)
public:
	template <typename OwnerType>
	FInterfaceProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UClass* InInterfaceClass)
		: TProperty<FScriptInterface, FProperty>(InOwner, InName, InOffset, InFlags), InterfaceClass(InInterfaceClass) {}
	UClass* InterfaceClass;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	FString GetCPPType() const override { return TEXT("TScriptInterface"); }
	// Has to be stated, since the inherited answer is false and the object behind the interface
	// would then not be reported to the collector.
	bool ContainsObjectReference() const override { return true; }
};

// A dynamic single-cast delegate member; SignatureFunction describes its parameters.
class COREUOBJECT_API FDelegateProperty : public TProperty<FScriptDelegate, FProperty>
{
	DECLARE_FIELD(FDelegateProperty, FProperty, CASTCLASS_FDelegateProperty)
public:
	using TProperty<FScriptDelegate, FProperty>::TProperty;
	// Null after construction; the signature is assigned separately.
	UFunction* SignatureFunction = nullptr;
	// "Object.Function" or "None"; delegates are not read back from text.
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	// Null is the sign for malformed text, so a delegate inside imported text makes its own import
	// fail rather than being skipped.
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return nullptr; }
	FString GetCPPType() const override { return TEXT("FScriptDelegate"); }
	// Suppresses the derived flags: a delegate is not marked as plain data, zero-constructible,
	// free of a destructor or hashable.
	void LinkInternal() override {}
};

// The counterpart for delegates with several bindings. It is not related to FDelegateProperty by
// inheritance, so code that handles both has to test for each, although signature, import and
// linking follow the same pattern.
class COREUOBJECT_API FMulticastDelegateProperty : public TProperty<FMulticastScriptDelegate, FProperty>
{
	DECLARE_FIELD(FMulticastDelegateProperty, FProperty, CASTCLASS_FMulticastDelegateProperty)
public:
	using TProperty<FMulticastScriptDelegate, FProperty>::TProperty;
	UFunction* SignatureFunction = nullptr;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return nullptr; }
	FString GetCPPType() const override { return TEXT("FMulticastScriptDelegate"); }
	void LinkInternal() override {}
};

// The type-erased operations of one concrete TSet or TMap type (a map's element is its key/value pair).
struct FScriptSetOps
{
	// Counts live elements, while GetMaxIndex counts slots. After adding four elements and
	// removing slot 1, Num is 3 and GetMaxIndex is 4, so a loop has to run to GetMaxIndex and skip
	// the slots where IsValidIndex is false.
	int32 (*Num)(const void* Set);
	int32 (*GetMaxIndex)(const void* Set);
	bool (*IsValidIndex)(const void* Set, int32 Index);
	uint8* (*GetElementPtr)(void* Set, int32 Index);
	// Appends a default element even when an equal one is there (its hash is stale until Rehash); returns its index.
	int32 (*AddDefaultValue)(void* Set);
	// Adds a copy of Element (a set keeps one of equal elements; a map replaces the value of an equal key).
	int32 (*AddElement)(void* Set, const void* Element);
	// Leaves a hole at the index instead of moving later elements, so the other indices stay
	// valid.
	void (*RemoveAt)(void* Set, int32 Index);
	void (*Empty)(void* Set, int32 Slack);
	// Needed after a key or set element has been written in place. Until then lookups use the hash
	// of the former value and can miss the element.
	void (*Rehash)(void* Set);
	// Runs on raw memory, whereas Copy expects a destination that has already been constructed.
	void (*Construct)(void* Set);
	void (*Destruct)(void* Set);
	void (*Copy)(void* Dest, const void* Src);
};

// Shared by FSetProperty and FMapProperty: the container value operations through the table.
class COREUOBJECT_API FHashedContainerProperty : public FProperty
{
public:
	// As with arrays, size and alignment are those of the container object. The element properties
	// are not passed in; the set and map classes hold them and get them later.
	template <typename OwnerType>
	FHashedContainerProperty(OwnerType* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, const FScriptSetOps* InOps)
		: FProperty(InOwner, InName, InOffset, InFlags, InSize), Ops(InOps) { MinAlignment = InAlignment; }

	const FScriptSetOps* Ops;

	void InitializeValueInternal(void* Dest) const override { Ops->Construct(Dest); }
	void DestroyValueInternal(void* Dest) const override { Ops->Destruct(Dest); }
	void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	uint32 GetValueTypeHashInternal(const void* Src) const override { return 0; }
	// Zeroed memory counts as an empty container. CPF_NoDestructor and CPF_IsPlainOldData must
	// stay off, because a filled container owns an allocation that a byte copy would share.
	void LinkInternal() override { SetPropertyFlags(CPF_ZeroConstructor); }

protected:
	// Element-wise in storage order.
	bool ElementsIdentical(const void* A, const void* B, uint32 PortFlags) const;
	// Through these hooks the shared code handles an element without knowing whether it is one
	// value or a key/value pair. Element memory must go through InitializeElement before
	// ImportElement writes to it, and through DestroyElement when it is given up.
	virtual bool ElementIdentical(const uint8* A, const uint8* B, uint32 PortFlags) const = 0;
	virtual void ExportElement(FString& ValueStr, const uint8* Element, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const = 0;
	virtual const TCHAR* ImportElement(const TCHAR* Buffer, uint8* Element, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;
	virtual void InitializeElement(uint8* Element) const = 0;
	virtual void DestroyElement(uint8* Element) const = 0;
	virtual int32 GetElementSize() const = 0;
	void ExportElements(FString& ValueStr, const void* PropertyValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	const TCHAR* ImportElements(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const;
};

class COREUOBJECT_API FSetProperty : public FHashedContainerProperty
{
	DECLARE_FIELD(FSetProperty, FProperty, CASTCLASS_FSetProperty)
public:
	using FHashedContainerProperty::FHashedContainerProperty;
	~FSetProperty() override;

	// Attached after construction. ContainsObjectReference tolerates null, but the element hooks
	// below do not.
	FProperty* ElementProp = nullptr;

	// Follows storage order, so two sets with the same members can compare as different when they
	// were filled in a different order.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return ElementsIdentical(A, B, PortFlags); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override { ExportElements(ValueStr, PropertyValue, Parent, PortFlags, ExportRootScope); }
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return ImportElements(Buffer, Data, PortFlags, OwnerObject, ErrorText); }
	FString GetCPPType() const override;
	void LinkInternal() override;
	bool ContainsObjectReference() const override { return ElementProp && ElementProp->ContainsObjectReference(); }

protected:
	bool ElementIdentical(const uint8* A, const uint8* B, uint32 PortFlags) const override { return ElementProp->Identical(A, B, PortFlags); }
	void ExportElement(FString& ValueStr, const uint8* Element, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	const TCHAR* ImportElement(const TCHAR* Buffer, uint8* Element, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	// The element is the value, so its address is used as it is. The map counterpart has to go
	// through the _InContainer forms to reach the two halves of a pair.
	void InitializeElement(uint8* Element) const override { ElementProp->InitializeValue(Element); }
	void DestroyElement(uint8* Element) const override { ElementProp->DestroyValue(Element); }
	int32 GetElementSize() const override { return ElementProp->GetSize(); }
};

class COREUOBJECT_API FMapProperty : public FHashedContainerProperty
{
	DECLARE_FIELD(FMapProperty, FProperty, CASTCLASS_FMapProperty)
public:
	using FHashedContainerProperty::FHashedContainerProperty;
	~FMapProperty() override;

	// Inside a pair: the key at KeyProp's offset, the value at ValueProp's.
	FProperty* KeyProp = nullptr;
	FProperty* ValueProp = nullptr;

	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return ElementsIdentical(A, B, PortFlags); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override { ExportElements(ValueStr, PropertyValue, Parent, PortFlags, ExportRootScope); }
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return ImportElements(Buffer, Data, PortFlags, OwnerObject, ErrorText); }
	FString GetCPPType() const override;
	void LinkInternal() override;
	// One half is enough: a map from names to objects holds references even though its keys do
	// not.
	bool ContainsObjectReference() const override { return (KeyProp && KeyProp->ContainsObjectReference()) || (ValueProp && ValueProp->ContainsObjectReference()); }

protected:
	bool ElementIdentical(const uint8* A, const uint8* B, uint32 PortFlags) const override;
	void ExportElement(FString& ValueStr, const uint8* Element, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	const TCHAR* ImportElement(const TCHAR* Buffer, uint8* Element, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	// Both halves are constructed at their own offsets within the pair. Leaving one out would make
	// a later assignment to it act on raw memory.
	void InitializeElement(uint8* Element) const override { KeyProp->InitializeValue_InContainer(Element); ValueProp->InitializeValue_InContainer(Element); }
	void DestroyElement(uint8* Element) const override { KeyProp->DestroyValue_InContainer(Element); ValueProp->DestroyValue_InContainer(Element); }
	int32 GetElementSize() const override { return PairSize; }

public:
	// Size of a whole pair including padding. With a uint8 key and an int32 value, the value sits
	// at offset 4, the size is 8 and the alignment 4. It starts at 0 and must be set before the
	// shared code asks for the element size.
	int32 PairSize = 0;
	int32 PairAlignment = 1;
};

// Type-erased access to a set value: storage order, with holes (IsValidIndex) between GetMaxIndex slots.
class FScriptSetHelper
{
public:
	// Holds plain pointers to the property and the set and owns neither; both must outlive the
	// helper. As with arrays, the const is cast away and a read-only caller must respect it.
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet) : Property(InProperty), Set(const_cast<void*>(InSet)) {}

	int32 Num() const { return Property->Ops->Num(Set); }
	int32 GetMaxIndex() const { return Property->Ops->GetMaxIndex(Set); }
	bool IsValidIndex(int32 Index) const { return Property->Ops->IsValidIndex(Set, Index); }
	// An index that points at a hole fails the check, so test IsValidIndex first when walking the
	// slots.
	uint8* GetElementPtr(int32 Index) { check(IsValidIndex(Index)); return Property->Ops->GetElementPtr(Set, Index); }
	// The order is: add, write the element through GetElementPtr with the returned index, then
	// call Rehash. Several elements can be added and filled before a single Rehash.
	int32 AddDefaultValue_Invalid_NeedsRehash() { return Property->Ops->AddDefaultValue(Set); }
	void RemoveAt(int32 Index, int32 Count = 1) { for (int32 I = 0; I < Count; ++I) { Property->Ops->RemoveAt(Set, Index); } }
	void EmptyElements(int32 Slack = 0) { Property->Ops->Empty(Set, Slack); }
	void Rehash() { Property->Ops->Rehash(Set); }
	FProperty* GetElementProperty() const { return Property->ElementProp; }

private:
	const FSetProperty* Property;
	void* Set;
};

// Type-erased access to a map value: pairs in storage order.
class FScriptMapHelper
{
public:
	// Works like the set helper, with pairs as elements: the holes, the need to rehash and the
	// ownership rules are the same.
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap) : Property(InProperty), Map(const_cast<void*>(InMap)) {}

	int32 Num() const { return Property->Ops->Num(Map); }
	int32 GetMaxIndex() const { return Property->Ops->GetMaxIndex(Map); }
	bool IsValidIndex(int32 Index) const { return Property->Ops->IsValidIndex(Map, Index); }
	uint8* GetPairPtr(int32 Index) { check(IsValidIndex(Index)); return Property->Ops->GetElementPtr(Map, Index); }
	// Takes the pair and adds the key's offset; GetValuePtr does the same with the value's. With a
	// value offset of 4 the two pointers lie 4 bytes apart. The index is checked inside
	// GetPairPtr.
	uint8* GetKeyPtr(int32 Index) { return Property->KeyProp->ContainerPtrToValuePtr<uint8>(GetPairPtr(Index)); }
	uint8* GetValuePtr(int32 Index) { return Property->ValueProp->ContainerPtrToValuePtr<uint8>(GetPairPtr(Index)); }
	// The new pair has a default key, which may repeat one already present. Write the key before
	// calling Rehash; changing only the value of an existing pair needs no rehash.
	int32 AddDefaultValue_Invalid_NeedsRehash() { return Property->Ops->AddDefaultValue(Map); }
	void RemoveAt(int32 Index, int32 Count = 1) { for (int32 I = 0; I < Count; ++I) { Property->Ops->RemoveAt(Map, Index); } }
	void EmptyValues(int32 Slack = 0) { Property->Ops->Empty(Map, Slack); }
	void Rehash() { Property->Ops->Rehash(Map); }
	FProperty* GetKeyProperty() const { return Property->KeyProp; }
	FProperty* GetValueProperty() const { return Property->ValueProp; }

private:
	const FMapProperty* Property;
	void* Map;
};

// Iterates the fields of a struct: its own in declaration order, then each super's.
namespace EFieldIteratorFlags
{
	enum SuperClassFlags { ExcludeSuper = 0, IncludeSuper };
	enum DeprecatedPropertyFlags { ExcludeDeprecated = 0, IncludeDeprecated };
	enum InterfaceClassFlags { ExcludeInterfaces = 0, IncludeInterfaces };
}

template <typename FieldType>
class TFieldIterator
{
public:
	// A null struct gives an iterator that is finished from the start. The closing SkipUnwanted
	// call sets up the invariant for the other methods: Field is either a field that passes the
	// filters or null.
	explicit TFieldIterator(const UStruct* InStruct,
		EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: Struct(InStruct), Field(InStruct ? InStruct->ChildProperties : nullptr),
		  bIncludeSuper(InSuperClassFlags == EFieldIteratorFlags::IncludeSuper),
		  bIncludeDeprecated(InDeprecatedFlags == EFieldIteratorFlags::IncludeDeprecated)
	{
		SkipUnwanted();
	}

	FORCEINLINE explicit operator bool() const { return Field != nullptr; }
	FORCEINLINE bool operator!() const { return Field == nullptr; }
	// The unchecked cast is justified because SkipUnwanted stops only at fields for which
	// IsA<FieldType>() holds. At the end of the iteration the result is null.
	FORCEINLINE FieldType* operator*() const { return static_cast<FieldType*>(Field); }
	FORCEINLINE FieldType* operator->() const { return static_cast<FieldType*>(Field); }
	// Reads Next from the current field, so it may be called only while the iterator is true, and
	// the current field must not be deleted before the step.
	FORCEINLINE TFieldIterator& operator++() { Field = Field->Next; SkipUnwanted(); return *this; }
	// The struct that declares the current field, which need not be the one iteration began with.
	// After a full run that includes supers it is null; without supers it remains the starting
	// struct.
	const UStruct* GetStruct() const { return Struct; }

private:
	void SkipUnwanted()
	{
		// The inner loop scans one struct's fields, the outer one climbs to the next super. A
		// super without matching fields simply leads to another round.
		for (;;)
		{
			while (Field)
			{
				// Matches derived kinds too: iterating over FNumericProperty also yields
				// FIntProperty and FByteProperty fields.
				const bool bWantedType = Field->IsA<FieldType>();
				const bool bDeprecatedOk = bIncludeDeprecated || !IsDeprecated(Field);
				if (bWantedType && bDeprecatedOk) { return; }
				Field = Field->Next;
			}
			// Returns with Field already null, which is what the bool conversion reads as the end.
			if (!bIncludeSuper || !Struct) { return; }
			Struct = Struct->GetSuperStruct();
			if (!Struct) { return; }
			Field = Struct->ChildProperties;
		}
	}
	static bool IsDeprecated(const FField* InField)
	{
		// The cast gives null for a field that is not a property, and such a field counts as not
		// deprecated.
		const FProperty* Property = CastField<FProperty>(InField);
		return Property && Property->HasAnyPropertyFlags(CPF_Deprecated);
	}

	const UStruct* Struct;
	FField* Field;
	bool bIncludeSuper;
	bool bIncludeDeprecated;
};

template <typename T>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	// Own fields come before those of supers, so the nearest declaration of a name wins. A field
	// with the right name but of another kind is passed over, and null is returned if nothing else
	// matches. Each call is a linear scan, worth caching in hot code.
	for (TFieldIterator<T> It(Owner); It; ++It)
	{
		if (It->GetFName() == FieldName) { return *It; }
	}
	return nullptr;
}

template <typename T>
T* FindField(const UStruct* Owner, FName FieldName) { return FindFProperty<T>(Owner, FieldName); }

template <typename T>
T* FindFieldChecked(const UStruct* Owner, FName FieldName)
{
	T* Result = FindFProperty<T>(Owner, FieldName);
	// The lookup must succeed. In builds where check compiles to nothing, a failed lookup returns
	// null like FindFProperty.
	check(Result);
	return Result;
}

// Names a member while checking at compile time that it exists.
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)nullptr)->MemberName), FName(TEXT(#MemberName)))
// The operand of sizeof is not evaluated, so the null pointer is never followed; the compiler only
// verifies that the member exists and is accessible. The comma discards the size and leaves the
// string, so renaming Health without updating its use here stops the build.
#define GET_MEMBER_NAME_STRING_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)nullptr)->MemberName), FString(TEXT(#MemberName)))
