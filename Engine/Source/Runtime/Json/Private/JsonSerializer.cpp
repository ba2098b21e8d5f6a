/*
 * Reads JSON text into an object, an array or a single value. The Deserialize overloads differ in
 * the root kind they pass to ReadLogged, which logs the reader's message as a warning when the
 * read fails.
 */
#include "Serialization/JsonSerializer.h"

#include "JsonGlobals.h"

bool FJsonSerializer::ReadLogged(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind)
{
	if (Reader.ReadRoot(OutValue, RequiredKind)) { return true; }
	UE_LOG(LogJson, Warning, TEXT("Failed to read JSON: %s"), *Reader.GetErrorMessage());
	return false;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonObject>& OutObject)
{
	TSharedPtr<FJsonValue> Value;
	if (!ReadLogged(*Reader, Value, EJson::Object)) { return false; }
	// Assigned only after a successful read, so on failure the caller's pointer keeps what it
	// held.
	OutObject = Value->AsObject();
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray)
{
	TSharedPtr<FJsonValue> Value;
	if (!ReadLogged(*Reader, Value, EJson::Array)) { return false; }
	OutArray = Value->AsArray();
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonValue>& OutValue)
{
	return ReadLogged(*Reader, OutValue, EJson::None);
}
