#pragma once

// Visits every object reference reachable through reflected properties of a value: object and class
// properties, inside structs, arrays, sets and map keys and values. The visitor may change the reference.

#include "Templates/Function.h"

class UObject;
class UStruct;

namespace UE::CoreUObject::Private
{
	void ForEachObjectReference(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*& Reference)> Visitor);
	// Only the references held by instanced properties (CPF_InstancedReference), wherever they are nested.
	void ForEachInstancedReference(const UStruct* Struct, void* Container, TFunctionRef<void(UObject*& Reference)> Visitor);
}
