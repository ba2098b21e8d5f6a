/*
 * Decides whether an object can be written as a reference, judging by its outer.
 */
#include "IO/IDlgWriter.h"

#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

bool IDlgWriter::CanSaveAsReference(const FProperty* Property, const UObject* Object)
{
	// Comes before the null test, so a null class still counts as a reference.
	if (Property != nullptr && Property->IsA<FClassProperty>())
	{
		return true;
	}
	if (Object == nullptr)
	{
		return false;
	}
	if (!Object->IsValidLowLevelFast() || Object->IsPendingKill())
	{
		return false;
	}
	const UObject* Outer = Object->GetOuter();
	if (Outer == nullptr || Outer->IsPendingKill())
	{
		return true;
	}
	return Outer->IsA(UPackage::StaticClass());
}
