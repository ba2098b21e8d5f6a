#pragma once

// FFrame and the thunk macros: a native function reads its arguments from the frame, which walks the
// function's parameter properties over the caller's parameter block.

#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

struct COREUOBJECT_API FFrame
{
	FFrame(UObject* InObject, UFunction* InNode, void* InLocals);

	UFunction* Node;
	UObject* Object;
	uint8* Locals;
	// The parameter whose value Step reads next.
	FProperty* PropertyChainForCompiledIn;
	FProperty* MostRecentProperty = nullptr;
	uint8* MostRecentPropertyAddress = nullptr;
	// Always null here: there is no byte code, only parameter blocks.
	uint8* Code = nullptr;

	// Moves to the next parameter: sets MostRecentProperty/MostRecentPropertyAddress and copies its value
	// to Result when Result is not null.
	void Step(UObject* Context, RESULT_DECL);
	void StepCompiledIn(void* Result, FFieldClass* ExpectedPropertyType = nullptr);
	template <typename TProperty>
	void StepCompiledIn(void* Result) { StepCompiledIn(Result, TProperty::StaticClass()); }
	// The next parameter's address in the block.
	void* StepCompiledInRefAddress();
	template <typename T>
	T& StepCompiledInRef() { return *static_cast<T*>(StepCompiledInRefAddress()); }
	template <typename TProperty, typename TNativeType>
	TNativeType& StepCompiledInRef(void* TemporaryBuffer) { return *static_cast<TNativeType*>(StepCompiledInRefAddress()); }
};

#define P_THIS_OBJECT (Context)
#define P_THIS_CAST(ClassType) ((ClassType*)P_THIS_OBJECT)
#define P_THIS P_THIS_CAST(ThisClass)
#define P_FINISH do { } while (0)
#define P_NATIVE_BEGIN
#define P_NATIVE_END

#define P_GET_PROPERTY(PropertyType, ParamName) \
	PropertyType::TCppType ParamName = PropertyType::GetDefaultPropertyValue(); \
	Stack.StepCompiledIn<PropertyType>(&ParamName);
#define P_GET_PROPERTY_REF(PropertyType, ParamName) \
	PropertyType::TCppType& ParamName = Stack.StepCompiledInRef<PropertyType::TCppType>();
#define P_GET_UBOOL(ParamName) bool ParamName = Stack.StepCompiledInRef<bool>();
#define P_GET_UBOOL_REF(ParamName) bool& ParamName = Stack.StepCompiledInRef<bool>();
#define P_GET_STRUCT(StructType, ParamName) StructType ParamName = Stack.StepCompiledInRef<StructType>();
#define P_GET_STRUCT_REF(StructType, ParamName) StructType& ParamName = Stack.StepCompiledInRef<StructType>();
#define P_GET_OBJECT(ObjectType, ParamName) ObjectType* ParamName = Stack.StepCompiledInRef<ObjectType*>();
#define P_GET_OBJECT_REF(ObjectType, ParamName) ObjectType*& ParamName = Stack.StepCompiledInRef<ObjectType*>();
#define P_GET_TARRAY(ElementType, ParamName) TArray<ElementType> ParamName = Stack.StepCompiledInRef<TArray<ElementType>>();
#define P_GET_TARRAY_REF(ElementType, ParamName) TArray<ElementType>& ParamName = Stack.StepCompiledInRef<TArray<ElementType>>();
#define P_GET_ENUM(EnumType, ParamName) EnumType ParamName = Stack.StepCompiledInRef<EnumType>();
#define P_GET_ENUM_REF(EnumType, ParamName) EnumType& ParamName = Stack.StepCompiledInRef<EnumType>();
