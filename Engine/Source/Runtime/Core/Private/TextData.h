/*
 * Declares the reference-counted block behind FText and the functions that create one and append
 * numbers.
 */
#pragma once

// What an FText shares between its copies, and the number writer the formatter also uses.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"

namespace TextPrivate
{
	struct FTextData
	{
		// Starts at one for the creator, whose reference the wrapping FText takes over.
		int32 RefCount = 1;
		uint32 Flags = 0;
		// Tells a text with an empty namespace or key from one that has none.
		bool bHasKey = false;
		bool bHasSourceString = false;
		FString DisplayString;
		FString SourceString;
		FString Namespace;
		FString Key;
	};

	FTextData* NewTextData(FString&& DisplayString, uint32 Flags);

	void AppendNumber(FString& Out, int64 Value, const FNumberFormattingOptions& Options);
	void AppendNumber(FString& Out, uint64 Value, const FNumberFormattingOptions& Options);
	void AppendNumber(FString& Out, float Value, const FNumberFormattingOptions& Options);
	void AppendNumber(FString& Out, double Value, const FNumberFormattingOptions& Options);
}
