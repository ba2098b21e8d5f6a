/*
 * Keeps a JSON value as text and as a parsed object. Import and PostSerialize both parse through
 * JsonObjectFromString, while export writes from JsonObject alone, so a change made only to
 * JsonString is not exported.
 */
#include "JsonObjectWrapper.h"

#include "JsonGlobals.h"
#include "Misc/Parse.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

bool FJsonObjectWrapper::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	FString Json;
	if (*Buffer == TEXT('"'))
	{
		int32 NumCharsRead = 0;
		if (!FParse::QuotedString(Buffer, Json, &NumCharsRead))
		{
			UE_LOG(LogJson, Warning, TEXT("FJsonObjectWrapper::ImportTextItem: bad quoted string"));
			return false;
		}
		// Moves past the closing quote, so the caller resumes after it: "{}" with its quotes
		// advances 4 characters.
		Buffer += NumCharsRead;
	}
	else
	{
		// Unquoted text is taken whole (what a paste gives).
		Json = Buffer;
		Buffer += Json.Len();
	}

	if (Json.IsEmpty())
	{
		// Empty input, quoted or not, is a valid value that clears both forms.
		JsonString.Empty();
		JsonObject.Reset();
		return true;
	}
	if (!JsonObjectFromString(Json))
	{
		UE_LOG(LogJson, Warning, TEXT("FJsonObjectWrapper::ImportTextItem: unable to parse the JSON text"));
		return false;
	}
	// Stored only after parsing succeeds, so rejected text leaves both members as they were.
	JsonString = MoveTemp(Json);
	return true;
}

bool FJsonObjectWrapper::ExportTextItem(FString& ValueStr, const FJsonObjectWrapper& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// No object counts as success and appends nothing.
	if (!JsonObject.IsValid()) { return true; }
	FString Json;
	if (!JsonObjectToString(Json)) { return false; }
	ValueStr += Json;
	return true;
}

void FJsonObjectWrapper::PostSerialize(const FArchive& Ar)
{
	if (!JsonString.IsEmpty() && !JsonObjectFromString(JsonString))
	{
		JsonString.Empty();
	}
}

bool FJsonObjectWrapper::JsonObjectToString(FString& Str) const
{
	if (!JsonObject.IsValid()) { return false; }
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Str, 0);
	return FJsonSerializer::Serialize(JsonObject.ToSharedRef(), Writer, true);
}

bool FJsonObjectWrapper::JsonObjectFromString(const FString& Str)
{
	// Parsing into a local keeps the current JsonObject when the text is bad.
	TSharedPtr<FJsonObject> Parsed;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Str), Parsed) || !Parsed.IsValid()) { return false; }
	JsonObject = MoveTemp(Parsed);
	return true;
}
