#pragma once

// A JSON value of any kind, and the value classes for each kind (string, number, boolean, array,
// object, null). Asking a value for another kind converts where that makes sense and otherwise
// logs and gives the default (0, false, "", an empty array or object).

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Serialization/JsonTypes.h"

class FJsonObject;

class FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	virtual double AsNumber() const;
	virtual FString AsString() const;
	virtual bool AsBool() const;
	virtual const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	virtual const TSharedPtr<FJsonObject>& AsObject() const;

	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	// Integer forms round to the nearest integer and fail when the number is outside the type's range.
	bool TryGetNumber(float& OutNumber) const;
	bool TryGetNumber(int8& OutNumber) const;
	bool TryGetNumber(int16& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	bool TryGetNumber(int64& OutNumber) const;
	bool TryGetNumber(uint8& OutNumber) const;
	bool TryGetNumber(uint16& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	bool TryGetNumber(uint64& OutNumber) const;
	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const { return false; }

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	// Same kind and same content; object members are matched by name, whatever their order.
	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);

	EJson Type = EJson::None;

protected:
	FJsonValue() = default;

	virtual const TCHAR* GetType() const = 0;
	// The held text of a string value, so printing needs no copy.
	virtual const FString* GetStringPointer() const { return nullptr; }
	void ErrorMessage(const TCHAR* InType) const;

	friend class FJsonSerializer;
};

class FJsonValueString : public FJsonValue
{
public:
	FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	FJsonValueString(FString&& InString) : Value(MoveTemp(InString)) { Type = EJson::String; }

	virtual bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	// A string that reads as a number (JSON number syntax, or digits with an optional sign and point).
	virtual bool TryGetNumber(double& OutNumber) const override;
	// "true" in any case or a non-zero number text give true; any other text false.
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	virtual const TCHAR* GetType() const override { return TEXT("String"); }
	virtual const FString* GetStringPointer() const override { return &Value; }

	FString Value;
};

class FJsonValueNumber : public FJsonValue
{
public:
	FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }

	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value; return true; }
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value != 0.0; return true; }
	// The printed form of the number.
	virtual bool TryGetString(FString& OutString) const override;

protected:
	virtual const TCHAR* GetType() const override { return TEXT("Number"); }

	double Value;
};

class FJsonValueBoolean : public FJsonValue
{
public:
	FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }

	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value ? 1.0 : 0.0; return true; }
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value; return true; }
	virtual bool TryGetString(FString& OutString) const override;

protected:
	virtual const TCHAR* GetType() const override { return TEXT("Boolean"); }

	bool Value;
};

class FJsonValueArray : public FJsonValue
{
public:
	FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray) : Value(MoveTemp(InArray)) { Type = EJson::Array; }

	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override { OutArray = &Value; return true; }

protected:
	virtual const TCHAR* GetType() const override { return TEXT("Array"); }

	TArray<TSharedPtr<FJsonValue>> Value;
};

class FJsonValueObject : public FJsonValue
{
public:
	FJsonValueObject(TSharedPtr<FJsonObject> InObject);
	virtual ~FJsonValueObject() override;

	// A value made around a null object pointer has no object to give.
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;

protected:
	virtual const TCHAR* GetType() const override { return TEXT("Object"); }

	TSharedPtr<FJsonObject> Value;
};

class FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }

protected:
	virtual const TCHAR* GetType() const override { return TEXT("Null"); }
};
