#pragma once

// A JSON object: its members in insertion order, looked up by name without regard to case.
// Setting a member that exists replaces its value where it stands.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonTypes.h"

class FJsonObject
{
public:
	TMap<FString, TSharedPtr<FJsonValue>> Values;

	// The member of that kind (any kind for EJson::None); a null pointer, with a warning, otherwise.
	template <EJson JsonType>
	const TSharedPtr<FJsonValue>& GetField(const FString& FieldName) const
	{
		const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
		if (Field && Field->IsValid())
		{
			if (JsonType == EJson::None || (*Field)->Type == JsonType) { return *Field; }
			LogWrongType(FieldName);
		}
		else
		{
			LogMissing(FieldName);
		}
		return EmptyField();
	}

	// The member of any kind, or a null pointer; never logs.
	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const;
	template <EJson JsonType>
	bool HasTypedField(const FString& FieldName) const
	{
		const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
		return Field && Field->IsValid() && (*Field)->Type == JsonType;
	}

	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
	void RemoveField(const FString& FieldName);

	// Getters convert as FJsonValue's As* do; a missing member logs and gives the default.
	double GetNumberField(const FString& FieldName) const;
	int32 GetIntegerField(const FString& FieldName) const;
	bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int64& OutNumber) const;
	void SetNumberField(const FString& FieldName, double Number);

	// Numbers give their printed form and booleans "true"/"false".
	FString GetStringField(const FString& FieldName) const;
	bool TryGetStringField(const FString& FieldName, FString& OutString) const;
	// Fails unless the member is an array whose elements all have a string form.
	bool TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const;
	TArray<FString> GetStringArrayField(const FString& FieldName) const;
	void SetStringField(const FString& FieldName, const FString& StringValue);

	bool GetBoolField(const FString& FieldName) const;
	bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
	void SetBoolField(const FString& FieldName, bool InValue);

	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
	bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);

	const TSharedPtr<FJsonObject>& GetObjectField(const FString& FieldName) const;
	bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;
	// A null object pointer is stored as a null value.
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject);

private:
	static const TSharedPtr<FJsonValue>& EmptyField();
	static void LogMissing(const FString& FieldName);
	static void LogWrongType(const FString& FieldName);
};
