/*
 * Calls a reflected function by name with arguments given as raw addresses. The function's
 * parameters are first compared with the caller's by count and size; then a temporary parameter
 * block is built, filled, passed to ProcessEvent, read back and destroyed.
 */
#include "UObject/UObjectDelegateInstances.h"

#include "Containers/Array.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogDelegates, Log, All);

namespace UObjectDelegatePrivate
{
	bool CallFunctionByName(UObject* Object, FName FunctionName, void* const* ArgAddresses, const SIZE_T* ArgSizes,
		const bool* bCopyBack, int32 NumArgs, void* ReturnAddress, SIZE_T ReturnSize)
	{
		if (!IsValid(Object)) { return false; }
		UFunction* Function = Object->FindFunction(FunctionName);
		if (!Function)
		{
			UE_LOG(LogDelegates, Warning, TEXT("%s has no function %s to call"), *Object->GetName(), *FunctionName.ToString());
			return false;
		}
		// Check the whole shape before touching a block, so a mismatch calls nothing.
		TArray<FProperty*> Parameters;
		FProperty* ReturnProperty = nullptr;
		for (FProperty* Property = Function->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			// Locals in the property list are skipped. The remaining order is the one that
			// ArgAddresses, ArgSizes and bCopyBack must follow.
			if (!Property->HasAnyPropertyFlags(CPF_Parm)) { continue; }
			if (Property->HasAnyPropertyFlags(CPF_ReturnParm)) { ReturnProperty = Property; }
			else { Parameters.Add(Property); }
		}
		// A function that returns a value needs a place to put it. The reverse is tested below: a
		// given ReturnAddress needs a return property of the same size.
		bool bMatches = Parameters.Num() == NumArgs && (ReturnProperty == nullptr || ReturnAddress != nullptr);
		for (int32 Index = 0; bMatches && Index < NumArgs; ++Index)
		{
			bMatches = Parameters[Index]->ArrayDim == 1 && SIZE_T(Parameters[Index]->ElementSize) == ArgSizes[Index];
		}
		if (bMatches && ReturnAddress) { bMatches = ReturnProperty && SIZE_T(ReturnProperty->ElementSize) == ReturnSize; }
		if (!bMatches)
		{
			UE_LOG(LogDelegates, Warning, TEXT("%s.%s does not take the delegate's parameters; not called"), *Object->GetName(), *FunctionName.ToString());
			return false;
		}

		TArray<uint8> Block;
		// The 16 spare bytes pay for the rounding below, which moves the start by at most 15: an
		// address ending in hex 8 moves up by 8.
		Block.SetNumZeroed(int32(Function->ParmsSize) + 16);
		// Aligned for any parameter kind we have.
		uint8* Parms = reinterpret_cast<uint8*>((reinterpret_cast<UPTRINT>(Block.GetData()) + 15) & ~UPTRINT(15));
		// CopyCompleteValue assigns to an existing value, so strings, arrays and the like must be
		// constructed first. DestroyStruct is the counterpart.
		Function->InitializeStruct(Parms);
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			Parameters[Index]->CopyCompleteValue(Parameters[Index]->ContainerPtrToValuePtr<void>(Parms), ArgAddresses[Index]);
		}
		Object->ProcessEvent(Function, Parms);
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			// Out parameters go back to the caller's variables; others keep their value even if
			// the function changed its copy.
			if (bCopyBack[Index]) { Parameters[Index]->CopyCompleteValue(ArgAddresses[Index], Parameters[Index]->ContainerPtrToValuePtr<void>(Parms)); }
		}
		// Has to happen before DestroyStruct ends the life of the value.
		if (ReturnProperty && ReturnAddress) { ReturnProperty->CopyCompleteValue(ReturnAddress, ReturnProperty->ContainerPtrToValuePtr<void>(Parms)); }
		Function->DestroyStruct(Parms);
		return true;
	}
}
