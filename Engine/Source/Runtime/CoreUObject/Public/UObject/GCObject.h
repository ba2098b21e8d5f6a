#pragma once

// FGCObject: a non-object that holds object references; while it exists it reports them to the collector.

#include "Containers/String.h"
#include "UObject/GarbageCollection.h"

class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject&);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return TEXT("FGCObject"); }

	// Every live FGCObject, in creation order.
	static const TArray<FGCObject*>& GetAll();
};
