/*
 * Walks the reflected properties of a struct or object and hands each non-null object reference it
 * reaches to a visitor, by reference so that the visitor can replace it. VisitStruct goes through
 * the property list and VisitValue unpacks one value, calling back into VisitStruct for nested
 * structs and into itself for container elements. The two public functions differ just in the
 * bInstancedOnly flag, which travels down the whole recursion. Sets and maps are rehashed after
 * their elements were visited.
 */
#include "ReferenceWalker.h"

#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

namespace UE::CoreUObject::Private
{
	namespace
	{
		void VisitStruct(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*&)> Visitor, bool bInstancedOnly);

		void VisitValue(FProperty* Property, void* Value, TFunctionRef<void(UObject*&)> Visitor, bool bInstancedOnly)
		{
			// Tested again at every level: a container gets through on
			// CPF_ContainsInstancedReference, then its inner property has to carry one of the two
			// flags itself.
			if (bInstancedOnly && !Property->HasAnyPropertyFlags(CPF_InstancedReference | CPF_ContainsInstancedReference)) { return; }
			if (CastField<FObjectPropertyBase>(Property))
			{
				UObject*& Reference = *static_cast<UObject**>(Value);
				// Null is filtered out here, so a visitor may dereference what it gets.
				if (Reference) { Visitor(Reference); }
			}
			else if (CastField<FInterfaceProperty>(Property))
			{
				FScriptInterface& Interface = *static_cast<FScriptInterface*>(Value);
				UObject*& Reference = Interface.GetObjectRef();
				if (Reference) { Visitor(Reference); }
				// The visitor may have nulled the object. The interface pointer stored beside it
				// must then go too, or it would still point into the old object.
				if (!Reference) { Interface.SetObject(nullptr); }
			}
			else if (FStructProperty* StructProperty = CastField<FStructProperty>(Property))
			{
				VisitStruct(StructProperty->Struct, Value, Visitor, bInstancedOnly);
			}
			else if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
			{
				FScriptArrayHelper Helper(ArrayProperty, Value);
				for (int32 Index = 0; Index < Helper.Num(); ++Index) { VisitValue(ArrayProperty->Inner, Helper.GetRawPtr(Index), Visitor, bInstancedOnly); }
			}
			else if (FSetProperty* SetProperty = CastField<FSetProperty>(Property))
			{
				FScriptSetHelper Helper(SetProperty, Value);
				for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
				{
					// Set storage is sparse: GetMaxIndex counts holes as well, so each slot is
					// checked before use.
					if (Helper.IsValidIndex(Index)) { VisitValue(SetProperty->ElementProp, Helper.GetElementPtr(Index), Visitor, bInstancedOnly); }
				}
				// Elements may have changed: their hashes with them.
				Helper.Rehash();
			}
			else if (FMapProperty* MapProperty = CastField<FMapProperty>(Property))
			{
				FScriptMapHelper Helper(MapProperty, Value);
				for (int32 Index = 0; Index < Helper.GetMaxIndex(); ++Index)
				{
					if (!Helper.IsValidIndex(Index)) { continue; }
					VisitValue(MapProperty->KeyProp, Helper.GetKeyPtr(Index), Visitor, bInstancedOnly);
					VisitValue(MapProperty->ValueProp, Helper.GetValuePtr(Index), Visitor, bInstancedOnly);
				}
				// Values are not hashed, so a rehash is needed just when the keys themselves hold
				// references that the visitor could have changed.
				if (MapProperty->KeyProp->ContainsObjectReference()) { Helper.Rehash(); }
			}
		}

		void VisitStruct(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*&)> Visitor, bool bInstancedOnly)
		{
			for (FProperty* Property = Struct->PropertyLink; Property; Property = Property->PropertyLinkNext)
			{
				if (!Property->ContainsObjectReference()) { continue; }
				// A static array is one property with ArrayDim elements; a plain property has
				// ArrayDim 1.
				for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
				{
					VisitValue(Property, Property->ContainerPtrToValuePtr<void>(Container, Index), Visitor, bInstancedOnly);
				}
			}
		}
	}

	void ForEachObjectReference(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*& Reference)> Visitor)
	{
		VisitStruct(Struct, Container, Visitor, false);
	}

	void ForEachInstancedReference(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*& Reference)> Visitor)
	{
		VisitStruct(Struct, Container, Visitor, true);
	}
}
