#pragma once

// A reflected struct carrying an arbitrary JSON object: the converter writes and reads it as that
// object, and its text form (ExportTextItem/ImportTextItem) is the object's condensed JSON.

#include "CoreTypes.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Dom/JsonObject.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "JsonObjectWrapper.generated.h"

class FArchive;
class FOutputDevice;
class UObject;

USTRUCT(BlueprintType)
struct FJsonObjectWrapper
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "JSON")
	FString JsonString;

	TSharedPtr<FJsonObject> JsonObject;

	// Accepts a quoted JSON string or, unquoted, the rest of the buffer; empty text clears the object.
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	// Appends the condensed JSON of the object; nothing when there is none.
	bool ExportTextItem(FString& ValueStr, const FJsonObjectWrapper& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	// Rebuilds the object from JsonString after loading; a string that does not parse is dropped.
	void PostSerialize(const FArchive& Ar);

	explicit operator bool() const { return JsonObject.IsValid(); }

	bool JsonObjectToString(FString& Str) const;
	bool JsonObjectFromString(const FString& Str);
};

template <>
struct TStructOpsTypeTraits<FJsonObjectWrapper> : public TStructOpsTypeTraitsBase2<FJsonObjectWrapper>
{
	enum
	{
		WithImportTextItem = true,
		WithExportTextItem = true,
		WithPostSerialize = true,
	};
};
