#pragma once

// Garbage collection: an explicit mark-and-sweep from the root set through every reflected object
// reference (also inside structs and containers) and AddReferencedObjects. Never runs by itself.

#include "Containers/Array.h"
#include "UObject/ObjectMacros.h"

class UObject;

// Receives the references an object or an FGCObject reports beyond its reflected properties.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;
	// May clear Object (a reference to a pending-kill object is nulled).
	virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject) = 0;

	template <typename T>
	void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr)
	{
		UObject* Base = Object;
		HandleObjectReference(Base, ReferencingObject);
		Object = static_cast<T*>(Base);
	}
	template <typename T>
	void AddReferencedObjects(TArray<T*>& Objects, const UObject* ReferencingObject = nullptr)
	{
		for (T*& Object : Objects) { AddReferencedObject(Object, ReferencingObject); }
	}
};

// Destroys every object not reachable from the root set, objects with KeepFlags, class default
// objects and FGCObjects. Destroyed objects' weak pointers go null.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
