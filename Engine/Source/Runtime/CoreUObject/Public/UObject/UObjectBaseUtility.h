#pragma once

// UObjectBaseUtility: flag, name, path and class queries on top of an object's identity.

#include "Containers/String.h"
#include "UObject/UObjectBase.h"

class UObjectBaseUtility : public UObjectBase
{
public:
	using UObjectBase::UObjectBase;

	FORCEINLINE void SetFlags(EObjectFlags NewFlags) { SetFlagsTo(GetFlags() | NewFlags); }
	FORCEINLINE void ClearFlags(EObjectFlags NewFlags) { SetFlagsTo(GetFlags() & ~NewFlags); }
	FORCEINLINE bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) == FlagsToCheck; }
	FORCEINLINE EObjectFlags GetMaskedFlags(EObjectFlags Mask = RF_AllFlags) const { return GetFlags() & Mask; }

	void MarkPendingKill();
	void ClearPendingKill();
	bool IsPendingKill() const;
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;

	FString GetName() const { return GetFName().ToString(); }
	void GetName(FString& Out) const { Out = GetFName().ToString(); }
	// "/Package/Path.Asset:Subobject.Deeper"; StopOuter ends the walk (nullptr: the full path).
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	// "ClassName PathName".
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	bool IsIn(const UObject* SomeOuter) const;

	bool IsA(const UClass* SomeBase) const;
	template <typename OtherClassType>
	FORCEINLINE bool IsA() const { return IsA(OtherClassType::StaticClass()); }
	// The first outer (walking up) that is of the given class.
	UObject* GetTypedOuter(UClass* Target) const;
	template <typename T>
	T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }
};
