/*
 * Duplicates an object together with everything inside it. A first pass creates or finds a copy
 * for each source object and records the pair in a map. A second copies property values and
 * redirects references within the source tree to the matching copies, and a last one calls
 * PostDuplicate. The passes stay separate because a reference can point to an object that comes
 * later in the list.
 */
#include "UObject/UObjectGlobals.h"

#include "Containers/Map.h"
#include "Logging/LogMacros.h"
#include "ReferenceWalker.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogDuplicate, Log, All);

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName, EObjectFlags FlagMask, UClass* DestClass)
{
	if (!SourceObject || !SourceObject->IsValidLowLevel())
	{
		UE_LOG(LogDuplicate, Error, TEXT("DuplicateObject: no source object"));
		return nullptr;
	}
	UClass* Class = DestClass ? DestClass : SourceObject->GetClass();
	// The destination class may be a parent or a child of the source's class, but not a sibling.
	if (!SourceObject->GetClass()->IsChildOf(Class) && !Class->IsChildOf(SourceObject->GetClass()))
	{
		UE_LOG(LogDuplicate, Error, TEXT("DuplicateObject: %s is not related to %s"), *Class->GetName(), *SourceObject->GetClass()->GetName());
		return nullptr;
	}

	// The source and everything inside it, outers before what they contain (creation order).
	TArray<UObject*> Sources;
	Sources.Add(const_cast<UObject*>(SourceObject));
	GetObjectsWithOuter(SourceObject, Sources, true);

	// Flags tied to an object's role, loading or destruction are never passed on, whatever
	// FlagMask asks for.
	const EObjectFlags Copied = FlagMask & ~(RF_ClassDefaultObject | RF_ArchetypeObject | RF_MarkAsRootSet | RF_BeginDestroyed | RF_FinishDestroyed | RF_NeedLoad | RF_WasLoaded);
	TMap<UObject*, UObject*> Copies;
	TArray<UObject*> Ordered;
	for (UObject* Source : Sources)
	{
		UObject* Copy = nullptr;
		if (Source == SourceObject)
		{
			FStaticConstructObjectParameters Params(Class);
			Params.Outer = DestOuter;
			Params.Name = DestName;
			Params.SetFlags = SourceObject->GetMaskedFlags(Copied);
			Copy = StaticConstructObject_Internal(Params);
		}
		else
		{
			UObject* const* OuterCopy = Copies.Find(Source->GetOuter());
			// If an outer was not copied, its contents are skipped too.
			if (!OuterCopy) { continue; }
			// The copy's constructor may have made this subobject already; it is reused.
			Copy = StaticFindObjectFast(Source->GetClass(), *OuterCopy, Source->GetFName(), true);
			if (!Copy)
			{
				FStaticConstructObjectParameters Params(Source->GetClass());
				Params.Outer = *OuterCopy;
				Params.Name = Source->GetFName();
				Params.SetFlags = Source->GetMaskedFlags(Copied);
				Copy = StaticConstructObject_Internal(Params);
			}
		}
		if (!Copy)
		{
			UE_LOG(LogDuplicate, Error, TEXT("DuplicateObject: cannot copy %s"), *Source->GetPathName());
			// Only a failure at the root aborts; a failed subobject is logged and left out.
			if (Source == SourceObject) { return nullptr; }
			continue;
		}
		Copies.Add(Source, Copy);
		Ordered.Add(Source);
	}

	for (UObject* Source : Ordered)
	{
		UObject* Copy = Copies.FindRef(Source);
		const UClass* CopyClass = Copy->GetClass();
		for (FProperty* Property = CopyClass->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (Property->HasAnyPropertyFlags(CPF_Transient | CPF_DuplicateTransient | CPF_NonPIEDuplicateTransient)) { continue; }
			// A narrower destination class copies only what it has; Source is at least of that class here.
			if (!Source->GetClass()->IsChildOf(static_cast<const UStruct*>(Property->GetOwnerStruct()))) { continue; }
			Property->CopyCompleteValue_InContainer(Copy, Source);
		}
		// References to objects outside the source tree are not in the map and stay shared with
		// the source.
		UE::CoreUObject::Private::ForEachObjectReference(CopyClass, Copy, [&Copies](UObject*& Reference) {
			if (UObject* const* Remapped = Copies.Find(Reference)) { Reference = *Remapped; }
		});
	}
	// Runs last, so each object is notified when the whole tree is filled in and remapped.
	for (UObject* Source : Ordered)
	{
		Copies.FindRef(Source)->PostDuplicate(false);
	}
	return Copies.FindRef(const_cast<UObject*>(SourceObject));
}
