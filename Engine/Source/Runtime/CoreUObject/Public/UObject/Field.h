/*
 * Gives every kind of property a run-time class object, so that code can ask what a field is and
 * downcast it. IMPLEMENT_FIELD builds one FFieldClass per C++ class on the first StaticClass call,
 * and a field reaches its own through the virtual GetFieldClassVirtual. Type tests compare the
 * accumulated cast bits first and walk the chain of supers where bits cannot decide. A field also
 * carries its name, its flags, a link to the next field and at most one direct owner, a struct or
 * another field.
 */
#pragma once

// FField: the light-weight base of properties (not objects), with its run-time class FFieldClass so
// CastField and IsA work along the property hierarchy.

#include "Containers/String.h"
#include "UObject/NameTypes.h"
#include "Misc/AssertionMacros.h"
#include "UObject/ObjectMacros.h"

class UStruct;
class UObject;
class FField;

// Cast bits: every field class has one, and carries its own and its supers' bits.
enum EClassCastFlags : uint64
{
	CASTCLASS_None = 0,
	CASTCLASS_FProperty = 1ull << 0,
	CASTCLASS_FNumericProperty = 1ull << 1,
	CASTCLASS_FByteProperty = 1ull << 2,
	CASTCLASS_FInt8Property = 1ull << 3,
	CASTCLASS_FInt16Property = 1ull << 4,
	CASTCLASS_FIntProperty = 1ull << 5,
	CASTCLASS_FInt64Property = 1ull << 6,
	CASTCLASS_FUInt16Property = 1ull << 7,
	CASTCLASS_FUInt32Property = 1ull << 8,
	CASTCLASS_FUInt64Property = 1ull << 9,
	CASTCLASS_FFloatProperty = 1ull << 10,
	CASTCLASS_FDoubleProperty = 1ull << 11,
	CASTCLASS_FBoolProperty = 1ull << 12,
	CASTCLASS_FEnumProperty = 1ull << 13,
	CASTCLASS_FNameProperty = 1ull << 14,
	CASTCLASS_FStrProperty = 1ull << 15,
	CASTCLASS_FTextProperty = 1ull << 16,
	CASTCLASS_FStructProperty = 1ull << 17,
	CASTCLASS_FObjectPropertyBase = 1ull << 18,
	CASTCLASS_FObjectProperty = 1ull << 19,
	CASTCLASS_FClassProperty = 1ull << 20,
	CASTCLASS_FWeakObjectProperty = 1ull << 21,
	CASTCLASS_FSoftObjectProperty = 1ull << 22,
	CASTCLASS_FSoftClassProperty = 1ull << 23,
	CASTCLASS_FInterfaceProperty = 1ull << 24,
	CASTCLASS_FArrayProperty = 1ull << 25,
	CASTCLASS_FSetProperty = 1ull << 26,
	CASTCLASS_FMapProperty = 1ull << 27,
	CASTCLASS_FDelegateProperty = 1ull << 28,
	CASTCLASS_FMulticastDelegateProperty = 1ull << 29,
	CASTCLASS_FUInt8Property = 1ull << 30,
};
ENUM_CLASS_FLAGS(EClassCastFlags)

class COREUOBJECT_API FFieldClass
{
public:
	// The super's bits are merged in here, so the super must be fully built first. A class with
	// own bit 1<<5 over a super holding 1|2 ends up with 32|3 = 35.
	FFieldClass(const TCHAR* InName, uint64 InCastFlags, FFieldClass* InSuper)
		: Name(InName), CastFlags(InCastFlags | (InSuper ? InSuper->CastFlags : 0)), Super(InSuper) {}

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	uint64 GetCastFlags() const { return CastFlags; }
	FFieldClass* GetSuperClass() const { return Super; }
	// The mask test is a quick rejection: with 35 against 3, 35 & 3 == 3 passes, while 3 against
	// 35 fails at once. Passing is not proof, since a class declared with no bit of its own has
	// the same mask as its super, so the walk decides. A null Other gives false.
	bool IsChildOf(const FFieldClass* Other) const { return Other && (CastFlags & Other->CastFlags) == Other->CastFlags && (this == Other || IsChildOfSlow(Other)); }
	bool HasAnyCastFlag(uint64 Flags) const { return (CastFlags & Flags) != 0; }

private:
	bool IsChildOfSlow(const FFieldClass* Other) const
	{
		for (const FFieldClass* C = this; C; C = C->Super) { if (C == Other) { return true; } }
		return false;
	}

	FName Name;
	uint64 CastFlags;
	FFieldClass* Super;
};

// Declares the field-class plumbing of one property kind.
#define DECLARE_FIELD(TClass, TSuperClass, TCastFlags) \
public: \
	using Super = TSuperClass; \
	using ThisClass = TClass; \
	static constexpr uint64 StaticClassCastFlagsPrivate() { return uint64(TCastFlags); } \
	static FFieldClass* StaticClass(); \
	FFieldClass* GetFieldClassVirtual() const override { return StaticClass(); }

// The + 1 drops the leading F, so FIntProperty is named IntProperty. Evaluating the
// Super::StaticClass() argument builds the super before this class, whichever of them is asked for
// first.
#define IMPLEMENT_FIELD(TClass) \
	FFieldClass* TClass::StaticClass() \
	{ \
		static FFieldClass Class(TEXT(#TClass) + 1, TClass::StaticClassCastFlagsPrivate(), TClass::Super::StaticClass()); \
		return &Class; \
	}

class COREUOBJECT_API FField
{
public:
	using Super = FField;
	static FFieldClass* StaticClass();
	// Zero sends IsA<FField>() to the IsChildOf path; a bit test against 0 could never succeed.
	static constexpr uint64 StaticClassCastFlagsPrivate() { return 0; }

	// Each constructor sets one kind of owner and leaves the other null, so the static type of the
	// argument decides which link is used.
	FField(UStruct* InOwner, FName InName, EObjectFlags InFlags = RF_NoFlags) : OwnerStruct(InOwner), NamePrivate(InName), FlagsPrivate(InFlags) {}
	FField(FField* InOwner, FName InName, EObjectFlags InFlags = RF_NoFlags) : OwnerField(InOwner), NamePrivate(InName), FlagsPrivate(InFlags) {}
	virtual ~FField() = default;
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	virtual FFieldClass* GetFieldClassVirtual() const { return StaticClass(); }
	FFieldClass* GetClass() const { return GetFieldClassVirtual(); }
	uint64 GetCastFlags() const { return GetClass()->GetCastFlags(); }

	// T's own bit is enough, because every class derived from T inherits it: one AND replaces the
	// walk.
	template <typename T>
	bool IsA() const { return T::StaticClassCastFlagsPrivate() ? (GetCastFlags() & T::StaticClassCastFlagsPrivate()) != 0 : GetClass()->IsChildOf(T::StaticClass()); }
	bool IsA(const FFieldClass* FieldClass) const { return GetClass()->IsChildOf(FieldClass); }

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	void SetName(FName InName) { NamePrivate = InName; }
	// The struct that owns this field (for an inner property, the struct owning its container).
	UStruct* GetOwnerStruct() const;
	FField* GetOwnerField() const { return OwnerField; }
	UObject* GetOwnerUObject() const;
	EObjectFlags GetFlags() const { return FlagsPrivate; }

	// Not an owning link: FField's destructor does not follow it.
	FField* Next = nullptr;

protected:
	UStruct* OwnerStruct = nullptr;
	FField* OwnerField = nullptr;
	FName NamePrivate;
	EObjectFlags FlagsPrivate = RF_NoFlags;
};

template <typename FieldType>
FORCEINLINE FieldType* CastField(FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<FieldType*>(Src) : nullptr;
}

template <typename FieldType>
FORCEINLINE const FieldType* CastField(const FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<const FieldType*>(Src) : nullptr;
}

// For callers that already know the kind. A null Src fails the check too, unlike CastField, which
// passes null through.
template <typename FieldType>
FORCEINLINE FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = CastField<FieldType>(Src);
	check(Result);
	return Result;
}
