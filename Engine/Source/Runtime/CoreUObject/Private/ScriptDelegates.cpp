/*
 * Backs script delegates, which are stored as an object and a function name: tests whether such a
 * pair can be called, calls it, and derives the name from a member function's written form.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"
#include "UObject/Object.h"

namespace UE::CoreUObject::Private
{
	bool IsScriptDelegateBound(UObject* Object, FName FunctionName)
	{
		return Object && !FunctionName.IsNone() && !Object->IsPendingKill() && Object->FindFunction(FunctionName) != nullptr;
	}

	bool CallScriptDelegate(UObject* Object, FName FunctionName, void* Parameters)
	{
		// An unbound delegate is no error: false tells the caller that Parameters was left
		// untouched.
		if (!IsScriptDelegateBound(Object, FunctionName)) { return false; }
		Object->ProcessEvent(Object->FindFunction(FunctionName), Parameters);
		return true;
	}

	FName TrimMemberFunctionName(const TCHAR* Name)
	{
		const FString Text(Name);
		int32 Start = 0;
		for (int32 Index = 0; Index + 1 < Text.Len(); ++Index)
		{
			// The last "::" wins: "&AFoo::OnHit" has it at index 5, so Start becomes 7 and "OnHit"
			// remains.
			if (Text[Index] == TEXT(':') && Text[Index + 1] == TEXT(':')) { Start = Index + 2; }
		}
		FString Trimmed = Text.Mid(Start);
		Trimmed.TrimStartAndEndInline();
		return FName(*Trimmed);
	}
}
