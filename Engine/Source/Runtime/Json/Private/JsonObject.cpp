/*
 * Gives typed access to the members of a JSON object, kept in a map from name to shared value. The
 * Get calls go through GetField and fall back to zero, false or something empty when no valid
 * value comes back. The TryGet calls search the map themselves and report failure by returning
 * false. The Set calls wrap their argument in a new value and store it under the name, replacing
 * an earlier one.
 */
#include "Dom/JsonObject.h"

#include <cstdint>

#include "JsonEmptyValues.h"
#include "JsonGlobals.h"

const TSharedPtr<FJsonValue>& FJsonObject::EmptyField()
{
	// A function-local static, so callers can be given a reference that stays valid although no
	// field was found.
	static const TSharedPtr<FJsonValue> Empty;
	return Empty;
}

void FJsonObject::LogMissing(const FString& FieldName)
{
	UE_LOG(LogJson, Warning, TEXT("Field %s was not found."), *FieldName);
}

void FJsonObject::LogWrongType(const FString& FieldName)
{
	UE_LOG(LogJson, Warning, TEXT("Field %s is of the wrong type."), *FieldName);
}

// Returns its own shared pointer, so the value outlives a later RemoveField. A missing field and a
// stored empty pointer look the same to the caller.
TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field ? *Field : TSharedPtr<FJsonValue>();
}

// An entry holding an empty pointer counts as absent, but an explicit JSON null is a real value
// object and counts as present.
bool FJsonObject::HasField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid();
}

void FJsonObject::SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value)
{
	// An empty pointer is stored as it is, which is why the readers test IsValid after finding an
	// entry.
	Values.Add(FieldName, Value);
}

void FJsonObject::RemoveField(const FString& FieldName)
{
	Values.Remove(FieldName);
}

double FJsonObject::GetNumberField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>& Field = GetField<EJson::None>(FieldName);
	return Field.IsValid() ? Field->AsNumber() : 0.0;
}

int32 FJsonObject::GetIntegerField(const FString& FieldName) const
{
	// Truncates toward zero; out of range saturates (NaN gives 0).
	const double Number = GetNumberField(FieldName);
	// The limits lie one beyond the int32 range so that fractions at the edge still truncate:
	// -2147483648.5 gives -2147483648 and 2147483647.9 gives 2147483647. The negated comparison
	// lets NaN in here too, where Number != Number selects 0. Both checks must precede the cast,
	// which is undefined for values out of range.
	if (!(Number > -2147483649.0)) { return Number != Number ? 0 : INT32_MIN; }
	if (!(Number < 2147483648.0)) { return INT32_MAX; }
	return int32(Number);
}

// The number overloads differ only in the output type, which selects the matching TryGetNumber of
// the value. For a missing field the chain stops early and OutNumber keeps its old content.
bool FJsonObject::TryGetNumberField(const FString& FieldName, double& OutNumber) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int32& OutNumber) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, uint32& OutNumber) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int64& OutNumber) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetNumber(OutNumber);
}

void FJsonObject::SetNumberField(const FString& FieldName, double Number)
{
	Values.Add(FieldName, MakeShared<FJsonValueNumber>(Number));
}

FString FJsonObject::GetStringField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>& Field = GetField<EJson::None>(FieldName);
	return Field.IsValid() ? Field->AsString() : FString();
}

bool FJsonObject::TryGetStringField(const FString& FieldName, FString& OutString) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetString(OutString);
}

// All or nothing: a single element that is empty or gives no string fails the whole call.
bool FJsonObject::TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!Field || !Field->IsValid() || !(*Field)->TryGetArray(Array)) { return false; }

	// Collected in a local first, so OutArray is untouched when a later element fails.
	TArray<FString> Strings;
	Strings.Reserve(Array->Num());
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		FString Text;
		if (!Element.IsValid() || !Element->TryGetString(Text)) { return false; }
		Strings.Add(MoveTemp(Text));
	}
	OutArray = MoveTemp(Strings);
	return true;
}

// The lenient counterpart of TryGetStringArrayField: a missing field gives an empty result, and no
// element makes it fail.
TArray<FString> FJsonObject::GetStringArrayField(const FString& FieldName) const
{
	TArray<FString> Strings;
	for (const TSharedPtr<FJsonValue>& Element : GetArrayField(FieldName))
	{
		if (Element.IsValid()) { Strings.Add(Element->AsString()); }
		else { Strings.AddDefaulted(); }
	}
	return Strings;
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& StringValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueString>(StringValue));
}

bool FJsonObject::GetBoolField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>& Field = GetField<EJson::None>(FieldName);
	return Field.IsValid() ? Field->AsBool() : false;
}

bool FJsonObject::TryGetBoolField(const FString& FieldName, bool& OutBool) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetBool(OutBool);
}

void FJsonObject::SetBoolField(const FString& FieldName, bool InValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueBoolean>(InValue));
}

// The result is a reference and not a copy; when it comes from a stored value, replacing or
// removing the field can leave it dangling.
const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>& Field = GetField<EJson::None>(FieldName);
	return Field.IsValid() ? Field->AsArray() : JsonPrivate::EmptyArray();
}

bool FJsonObject::TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetArray(OutArray);
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array)
{
	Values.Add(FieldName, MakeShared<FJsonValueArray>(Array));
}

const TSharedPtr<FJsonObject>& FJsonObject::GetObjectField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>& Field = GetField<EJson::None>(FieldName);
	// Members added to this fallback object do not become part of the present one; use
	// SetObjectField to attach a new object.
	return Field.IsValid() ? Field->AsObject() : JsonPrivate::EmptyObject();
}

bool FJsonObject::TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetObject(OutObject);
}

void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject)
{
	if (JsonObject.IsValid()) { Values.Add(FieldName, MakeShared<FJsonValueObject>(JsonObject)); }
	else { Values.Add(FieldName, MakeShared<FJsonValueNull>()); }
}
