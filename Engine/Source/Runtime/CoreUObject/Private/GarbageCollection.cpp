/*
 * Finds objects that nothing reaches by mark and sweep over the global object array, destroys
 * them, and resolves weak pointers into that array. CollectGarbage seeds the collector with rooted
 * and kept objects, lets registered FGCObject instances report theirs, drains the queue, then
 * destroys whatever stayed unmarked. Marks are stored by array index, so an object must keep its
 * index for the whole collection.
 */
#include "UObject/GarbageCollection.h"

#include "Logging/LogMacros.h"
#include "ObjectSystemPrivate.h"
#include "ReferenceWalker.h"
#include "UObject/Class.h"
#include "UObject/GCObject.h"
#include "UObject/UObjectArray.h"
#include "UObject/PropertyTypes.h"
#include "UObject/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogGarbage, Log, All);

namespace
{
	// The list is allocated once and not deleted, so an FGCObject with static lifetime can still
	// unregister during static destruction.
	TArray<FGCObject*>& GetGCObjects()
	{
		static TArray<FGCObject*>* Objects = new TArray<FGCObject*>();
		return *Objects;
	}

	// Marks reachable objects; the queue keeps the walk iterative so deep graphs cannot overflow the stack.
	class FMarkCollector final : public FReferenceCollector
	{
	public:
		explicit FMarkCollector(TArray<uint8>& InMarks) : Marks(InMarks) {}

		// Takes the pointer by reference so that a reference to a pending-kill object can be
		// cleared in its holder. A rooted target is kept and marked even when it is pending kill.
		void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject) override
		{
			if (!Object) { return; }
			if (!GUObjectArray.IsLiveObject(Object)) { return; }
			if (Object->IsPendingKill() && !Object->IsRooted())
			{
				Object = nullptr;
				return;
			}
			Mark(Object);
		}

		// The mark is set before queueing, so an object enters the queue at most once and
		// reference cycles end.
		void Mark(UObject* Object)
		{
			const int32 Index = GUObjectArray.ObjectToIndex(Object);
			if (Index < 0 || Index >= Marks.Num() || Marks[Index]) { return; }
			Marks[Index] = 1;
			Queue.Add(Object);
		}

		void Drain()
		{
			while (Queue.Num())
			{
				UObject* Object = Queue.Pop();
				// Outer and class go through local copies: if the collector nulls one, the
				// object's own link stays as it was.
				UObject* Outer = Object->GetOuter();
				HandleObjectReference(Outer, Object);
				UObject* Class = Object->GetClass();
				HandleObjectReference(Class, Object);
				if (UClass* ObjectClass = Object->GetClass())
				{
					WalkStruct(ObjectClass, Object, Object);
					if (ObjectClass->ClassAddReferencedObjects) { ObjectClass->ClassAddReferencedObjects(Object, *this); }
				}
				// Reflection objects keep their super types and property types alive.
				if (UStruct* Struct = Cast<UStruct>(Object)) { WalkTypeReferences(Struct); }
			}
		}

	private:
		template <typename T>
		static T* Cast(UObject* Object) { return Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr; }

		void WalkTypeReferences(UStruct* Struct)
		{
			UObject* Super = Struct->GetSuperStruct();
			HandleObjectReference(Super, Struct);
			for (UField* Child = Struct->Children; Child; Child = Child->Next)
			{
				UObject* Function = Child;
				HandleObjectReference(Function, Struct);
			}
		}

		void WalkStruct(const UStruct* Struct, void* Container, UObject* Owner)
		{
			UE::CoreUObject::Private::ForEachObjectReference(Struct, Container, [this, Owner](UObject*& Reference) { HandleObjectReference(Reference, Owner); });
		}

		TArray<uint8>& Marks;
		TArray<UObject*> Queue;
	};
}

FGCObject::FGCObject()
{
	GetGCObjects().Add(this);
}

// A copy is a separate referencer at its own address, so it needs its own entry for the destructor
// to remove.
FGCObject::FGCObject(const FGCObject&)
{
	GetGCObjects().Add(this);
}

FGCObject::~FGCObject()
{
	GetGCObjects().RemoveSingle(this);
}

const TArray<FGCObject*>& FGCObject::GetAll()
{
	return GetGCObjects();
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	const int32 Num = GUObjectArray.GetObjectArrayNum();
	TArray<uint8> Marks;
	Marks.SetNumZeroed(Num);
	FMarkCollector Collector(Marks);

	const EObjectFlags AlwaysKeep = KeepFlags | RF_ClassDefaultObject | RF_MarkAsNative;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		if (!Item || !Item->Object) { continue; }
		UObject* Object = static_cast<UObject*>(Item->Object);
		// Root status wins over pending kill, while the keep flags do not protect an object that
		// is pending kill.
		if (Item->IsRootSet() || (Object->HasAnyFlags(AlwaysKeep) && !Item->IsPendingKill()))
		{
			Collector.Mark(Object);
		}
	}
	// Must come before Drain, which follows the references queued here.
	for (FGCObject* Referencer : FGCObject::GetAll()) { Referencer->AddReferencedObjects(Collector); }
	Collector.Drain();

	TArray<UObject*> Unreachable;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		if (Item && Item->Object && !Marks[Index])
		{
			Item->SetFlags(EInternalObjectFlags::Unreachable);
			Unreachable.Add(static_cast<UObject*>(Item->Object));
		}
	}
	// Destruction runs in three passes, so no object is freed while another in the list has yet to
	// get BeginDestroy or FinishDestroy.
	for (UObject* Object : Unreachable)
	{
		Object->SetFlags(RF_BeginDestroyed);
		Object->BeginDestroy();
	}
	for (UObject* Object : Unreachable)
	{
		Object->SetFlags(RF_FinishDestroyed);
		Object->FinishDestroy();
	}
	for (UObject* Object : Unreachable)
	{
		// Cleared before the object is freed, so the class does not keep a pointer to freed
		// memory.
		if (UClass* Class = Object->GetClass(); Class && Class->GetDefaultObject(false) == Object) { FObjectSystemPrivate::ClearDefaultObject(Class); }
		FObjectSystemPrivate::DestroyObject(Object);
	}
	UE_LOG(LogGarbage, Verbose, TEXT("CollectGarbage: %d objects destroyed"), Unreachable.Num());
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	if (Object && GUObjectArray.IsLiveObject(Object))
	{
		ObjectIndex = GUObjectArray.ObjectToIndex(Object);
		ObjectSerialNumber = GUObjectArray.AllocateSerialNumber(ObjectIndex);
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	if (ObjectSerialNumber == 0) { return nullptr; }
	FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
	// The serial number tells apart objects that used the same slot: a pointer saved with index 5
	// and serial 12 reads as null once slot 5 carries serial 13.
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber) { return nullptr; }
	if (!bEvenIfPendingKill && Item->IsPendingKill()) { return nullptr; }
	return static_cast<UObject*>(Item->Object);
}
