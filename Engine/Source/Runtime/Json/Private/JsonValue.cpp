/*
 * Converts JSON values between kinds and compares them. The As* getters call the virtual TryGet*
 * methods, which the value classes override for the conversions they support; on failure they log
 * through ErrorMessage and give a default. The float and integer TryGetNumber forms all go through
 * the double one, so a class overrides only that. EmptyArray and EmptyObject supply the defaults
 * of the getters that return references.
 */
#include "Dom/JsonValue.h"

#include <cmath>

#include "Dom/JsonObject.h"
#include "JsonEmptyValues.h"
#include "JsonGlobals.h"
#include "JsonTextUtils.h"
#include "Policies/JsonPrintPolicy.h"

namespace
{
	// Round to nearest; fails outside [Min, Max] (NaN included).
	template <typename IntType>
	bool RoundToInteger(double Number, double Min, double Max, IntType& Out)
	{
		// Negating the range test makes NaN fail too, since both comparisons are false for it. The
		// bounds apply before rounding, so 127.4 fails for int8 and -0.3 fails for the unsigned
		// types.
		if (!(Number >= Min && Number <= Max)) { return false; }
		// The cast truncates toward zero, so a half is first added away from zero: 2.5 becomes 3
		// and -2.5 becomes -3.
		Out = IntType(Number >= 0.0 ? Number + 0.5 : Number - 0.5);
		return true;
	}
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		ErrorMessage(TEXT("Number"));
		// Keeps the default at 0 whatever a failed conversion left in Number.
		Number = 0.0;
	}
	return Number;
}

FString FJsonValue::AsString() const
{
	FString String;
	if (!TryGetString(String))
	{
		ErrorMessage(TEXT("String"));
		String.Empty();
	}
	return String;
}

bool FJsonValue::AsBool() const
{
	bool bValue = false;
	if (!TryGetBool(bValue))
	{
		ErrorMessage(TEXT("Boolean"));
		bValue = false;
	}
	return bValue;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArray(Array) || !Array)
	{
		ErrorMessage(TEXT("Array"));
		return JsonPrivate::EmptyArray();
	}
	return *Array;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!TryGetObject(Object) || !Object || !Object->IsValid())
	{
		ErrorMessage(TEXT("Object"));
		return JsonPrivate::EmptyObject();
	}
	return *Object;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Number;
	if (!TryGetNumber(Number)) { return false; }
	OutNumber = float(Number);
	return true;
}

// The bounds keep the rounded value inside the type: the largest double below 2^63 and 2^64.
bool FJsonValue::TryGetNumber(int8& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, -128.0, 127.0, OutNumber); }
bool FJsonValue::TryGetNumber(int16& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, -32768.0, 32767.0, OutNumber); }
bool FJsonValue::TryGetNumber(int32& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, -2147483648.0, 2147483647.0, OutNumber); }
// Doubles just below 2^63 are 1024 apart, so the largest int64 written as a double would round up
// to 2^63, pass the test and overflow the cast.
bool FJsonValue::TryGetNumber(int64& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, -9223372036854775808.0, 9223372036854774784.0, OutNumber); }
bool FJsonValue::TryGetNumber(uint8& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, 0.0, 255.0, OutNumber); }
bool FJsonValue::TryGetNumber(uint16& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, 0.0, 65535.0, OutNumber); }
bool FJsonValue::TryGetNumber(uint32& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, 0.0, 4294967295.0, OutNumber); }
bool FJsonValue::TryGetNumber(uint64& OutNumber) const { double N; return TryGetNumber(N) && RoundToInteger(N, 0.0, 18446744073709549568.0, OutNumber); }

bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	// No conversion takes place between kinds: the number 1 and the string "1" differ.
	if (Lhs.Type != Rhs.Type) { return false; }
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
		// Values compare exactly; only member names ignore case.
		return Lhs.AsString().Equals(Rhs.AsString(), ESearchCase::CaseSensitive);
	case EJson::Number:
		return Lhs.AsNumber() == Rhs.AsNumber();
	case EJson::Boolean:
		return Lhs.AsBool() == Rhs.AsBool();
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>& A = Lhs.AsArray();
		const TArray<TSharedPtr<FJsonValue>>& B = Rhs.AsArray();
		if (A.Num() != B.Num()) { return false; }
		for (int32 i = 0; i < A.Num(); ++i)
		{
			// Null elements are allowed; two of them match, and a null never matches a value.
			if (A[i].IsValid() != B[i].IsValid()) { return false; }
			if (A[i].IsValid() && !CompareEqual(*A[i], *B[i])) { return false; }
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>& A = Lhs.AsObject();
		const TSharedPtr<FJsonObject>& B = Rhs.AsObject();
		if (A.Get() == B.Get()) { return true; }
		if (A->Values.Num() != B->Values.Num()) { return false; }
		// Names are unique within a map, so with equal counts, finding each name of A in B also
		// proves that B has no others.
		for (const auto& Pair : A->Values)
		{
			const TSharedPtr<FJsonValue>* Other = B->Values.Find(Pair.Key);
			if (!Other || Pair.Value.IsValid() != Other->IsValid()) { return false; }
			if (Pair.Value.IsValid() && !CompareEqual(*Pair.Value, **Other)) { return false; }
		}
		return true;
	}
	}
	return false;
}

void FJsonValue::ErrorMessage(const TCHAR* InType) const
{
	UE_LOG(LogJson, Error, TEXT("Json Value of type '%s' used as a '%s'."), GetType(), InType);
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	return JsonPrivate::ParseNumericText(*Value, Value.Len(), OutNumber);
}

bool FJsonValueString::TryGetBool(bool& OutBool) const
{
	if (Value.Equals(TEXT("true"), ESearchCase::IgnoreCase))
	{
		OutBool = true;
	}
	else
	{
		double Number = 0.0;
		// So "TRUE", "1" and "-0.5" give true, while "0.0" and "yes" give false. No text counts as
		// a failure, so AsBool never logs for a string.
		OutBool = JsonPrivate::ParseNumericText(*Value, Value.Len(), Number) && Number != 0.0;
	}
	return true;
}

bool FJsonValueNumber::TryGetString(FString& OutString) const
{
	TCHAR Buffer[JsonPrivate::MaxNumberChars];
	OutString = FString(JsonPrivate::FormatNumber(Value, Buffer), Buffer);
	return true;
}

bool FJsonValueBoolean::TryGetString(FString& OutString) const
{
	OutString = Value ? TEXT("true") : TEXT("false");
	return true;
}

FJsonValueObject::FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(MoveTemp(InObject))
{
	Type = EJson::Object;
}

FJsonValueObject::~FJsonValueObject() = default;

bool FJsonValueObject::TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const
{
	if (!Value.IsValid()) { return false; }
	// Points into this value, so the result must not be used after the value is gone.
	OutObject = &Value;
	return true;
}

const TArray<TSharedPtr<FJsonValue>>& JsonPrivate::EmptyArray()
{
	static const TArray<TSharedPtr<FJsonValue>> Empty;
	return Empty;
}

const TSharedPtr<FJsonObject>& JsonPrivate::EmptyObject()
{
	static TSharedPtr<FJsonObject> Empty;
	// Callers can add members through the returned pointer, so the shared object is replaced once
	// another owner holds it or it has content. If a caller copies the pointer and adds a member,
	// the count is 2 and the next call makes a fresh object, leaving the caller's alone. The
	// reference is to the static itself, so keeping the object means copying the pointer.
	if (!Empty.IsValid() || Empty.GetSharedReferenceCount() > 1 || Empty->Values.Num() > 0)
	{
		Empty = MakeShared<FJsonObject>();
	}
	return Empty;
}
