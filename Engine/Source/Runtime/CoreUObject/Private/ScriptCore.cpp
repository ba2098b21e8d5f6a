/*
 * Hands a native thunk its arguments one by one: the frame keeps a cursor into the function's
 * property list, and each step reads the current property from Locals and moves on.
 */
#include "UObject/ScriptMacros.h"

FFrame::FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
	: Node(InNode), Object(InObject), Locals(static_cast<uint8*>(InLocals)),
	  PropertyChainForCompiledIn(InNode ? InNode->PropertyLink : nullptr)
{
}

void* FFrame::StepCompiledInRefAddress()
{
	// Reads must follow the declared parameter order, as the cursor cannot go back.
	FProperty* Property = PropertyChainForCompiledIn;
	checkf(Property, TEXT("a thunk read more arguments than the function has"));
	PropertyChainForCompiledIn = Property->PropertyLinkNext;
	MostRecentProperty = Property;
	MostRecentPropertyAddress = Property->ContainerPtrToValuePtr<uint8>(Locals);
	return MostRecentPropertyAddress;
}

void FFrame::StepCompiledIn(void* Result, FFieldClass* ExpectedPropertyType)
{
	void* Address = StepCompiledInRefAddress();
	// A null Result skips the copy but still consumes the argument.
	if (Result) { MostRecentProperty->CopyCompleteValue(Result, Address); }
}

void FFrame::Step(UObject* Context, RESULT_DECL)
{
	StepCompiledIn(RESULT_PARAM);
}
