#pragma once

// FStructuredArchive: the structured view (records with named fields, arrays, streams, maps) over a
// plain archive. This platform only has binary archives, so every slot reads or writes straight
// through to the underlying FArchive and field names are not stored.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Serialization/Archive.h"

// The name of a record's field (SA_FIELD_NAME); unused by binary archives.
struct FArchiveFieldName
{
	explicit FArchiveFieldName(const TCHAR* InName) : Name(InName) {}
	const TCHAR* Name;
};

// A field name with the value it labels (SA_VALUE).
template <typename T>
struct TNamedValue
{
	FArchiveFieldName Name;
	T& Value;
};

template <typename T>
TNamedValue<T> MakeNamedValue(FArchiveFieldName Name, T& Value)
{
	return TNamedValue<T>{Name, Value};
}

#define SA_FIELD_NAME(Name) FArchiveFieldName(Name)
#define SA_VALUE(Name, Value) MakeNamedValue(FArchiveFieldName(Name), Value)

class FStructuredArchiveRecord;
class FStructuredArchiveArray;
class FStructuredArchiveStream;
class FStructuredArchiveMap;

// A place for exactly one value: a primitive, or a record, array, stream or map entered from it.
class FStructuredArchiveSlot
{
public:
	FArchive& GetUnderlyingArchive() const { return Ar; }

	inline FStructuredArchiveRecord EnterRecord();
	inline FStructuredArchiveArray EnterArray(int32& Num);
	inline FStructuredArchiveStream EnterStream();
	inline FStructuredArchiveMap EnterMap(int32& Num);

	template <typename T>
	void operator<<(T& Value) { Ar << Value; }
	template <typename T>
	void operator<<(TNamedValue<T> Item) { Ar << Item.Value; }
	void Serialize(void* Data, uint64 DataSize) { Ar.Serialize(Data, int64(DataSize)); }
	void Serialize(TArray<uint8>& Data) { Ar << Data; }

private:
	friend class FStructuredArchive;
	friend class FStructuredArchiveFromArchive;
	friend class FStructuredArchiveRecord;
	friend class FStructuredArchiveArray;
	friend class FStructuredArchiveStream;
	friend class FStructuredArchiveMap;
	explicit FStructuredArchiveSlot(FArchive& InAr) : Ar(InAr) {}
	FArchive& Ar;
};

// A set of named fields.
class FStructuredArchiveRecord
{
public:
	FArchive& GetUnderlyingArchive() const { return Ar; }

	FStructuredArchiveSlot EnterField(FArchiveFieldName Name) { return FStructuredArchiveSlot(Ar); }
	FStructuredArchiveRecord EnterRecord(FArchiveFieldName Name) { return FStructuredArchiveRecord(Ar); }
	inline FStructuredArchiveArray EnterArray(FArchiveFieldName Name, int32& Num);
	inline FStructuredArchiveStream EnterStream(FArchiveFieldName Name);
	inline FStructuredArchiveMap EnterMap(FArchiveFieldName Name, int32& Num);

	template <typename T>
	FStructuredArchiveRecord& operator<<(TNamedValue<T> Item)
	{
		EnterField(Item.Name) << Item.Value;
		return *this;
	}

private:
	friend class FStructuredArchiveSlot;
	explicit FStructuredArchiveRecord(FArchive& InAr) : Ar(InAr) {}
	FArchive& Ar;
};

// A counted sequence: the count is serialised when the array is entered.
class FStructuredArchiveArray
{
public:
	FArchive& GetUnderlyingArchive() const { return Ar; }
	FStructuredArchiveSlot EnterElement() { return FStructuredArchiveSlot(Ar); }

	template <typename T>
	FStructuredArchiveArray& operator<<(T& Value)
	{
		EnterElement() << Value;
		return *this;
	}

private:
	friend class FStructuredArchiveSlot;
	explicit FStructuredArchiveArray(FArchive& InAr) : Ar(InAr) {}
	FArchive& Ar;
};

// An uncounted sequence: the reader must know where it ends.
class FStructuredArchiveStream
{
public:
	FArchive& GetUnderlyingArchive() const { return Ar; }
	FStructuredArchiveSlot EnterElement() { return FStructuredArchiveSlot(Ar); }

	template <typename T>
	FStructuredArchiveStream& operator<<(T& Value)
	{
		EnterElement() << Value;
		return *this;
	}

private:
	friend class FStructuredArchiveSlot;
	explicit FStructuredArchiveStream(FArchive& InAr) : Ar(InAr) {}
	FArchive& Ar;
};

// Named entries; each entry's name is serialised as a string before its value.
class FStructuredArchiveMap
{
public:
	FArchive& GetUnderlyingArchive() const { return Ar; }
	FStructuredArchiveSlot EnterElement(FString& Name)
	{
		Ar << Name;
		return FStructuredArchiveSlot(Ar);
	}

private:
	friend class FStructuredArchiveSlot;
	explicit FStructuredArchiveMap(FArchive& InAr) : Ar(InAr) {}
	FArchive& Ar;
};

inline FStructuredArchiveRecord FStructuredArchiveSlot::EnterRecord() { return FStructuredArchiveRecord(Ar); }
inline FStructuredArchiveArray FStructuredArchiveSlot::EnterArray(int32& Num)
{
	Ar << Num;
	// A malformed count reads as an empty array.
	if (Ar.IsLoading() && (Num < 0 || Ar.IsError()))
	{
		Ar.SetError();
		Num = 0;
	}
	return FStructuredArchiveArray(Ar);
}
inline FStructuredArchiveStream FStructuredArchiveSlot::EnterStream() { return FStructuredArchiveStream(Ar); }
inline FStructuredArchiveMap FStructuredArchiveSlot::EnterMap(int32& Num)
{
	Ar << Num;
	if (Ar.IsLoading() && (Num < 0 || Ar.IsError()))
	{
		Ar.SetError();
		Num = 0;
	}
	return FStructuredArchiveMap(Ar);
}

inline FStructuredArchiveArray FStructuredArchiveRecord::EnterArray(FArchiveFieldName Name, int32& Num) { return EnterField(Name).EnterArray(Num); }
inline FStructuredArchiveStream FStructuredArchiveRecord::EnterStream(FArchiveFieldName Name) { return EnterField(Name).EnterStream(); }
inline FStructuredArchiveMap FStructuredArchiveRecord::EnterMap(FArchiveFieldName Name, int32& Num) { return EnterField(Name).EnterMap(Num); }

class FStructuredArchive
{
public:
	using FSlot = FStructuredArchiveSlot;
	using FRecord = FStructuredArchiveRecord;
	using FArray = FStructuredArchiveArray;
	using FStream = FStructuredArchiveStream;
	using FMap = FStructuredArchiveMap;

	explicit FStructuredArchive(FArchive& InAr) : Ar(InAr) {}
	FStructuredArchive(const FStructuredArchive&) = delete;
	FStructuredArchive& operator=(const FStructuredArchive&) = delete;

	// The root slot; open it once.
	FSlot Open() { return FSlot(Ar); }
	void Close() {}
	FArchive& GetUnderlyingArchive() const { return Ar; }

private:
	FArchive& Ar;
};

// A structured archive made over a plain one, for code that holds an FArchive and calls a
// structured serialiser (e.g. UObject::Serialize(FArchive&) forwarding to the record form).
class FStructuredArchiveFromArchive
{
public:
	explicit FStructuredArchiveFromArchive(FArchive& InAr) : Ar(InAr) {}
	FStructuredArchiveFromArchive(const FStructuredArchiveFromArchive&) = delete;
	FStructuredArchiveFromArchive& operator=(const FStructuredArchiveFromArchive&) = delete;

	FStructuredArchive::FSlot GetSlot() { return FStructuredArchive::FSlot(Ar); }

private:
	FArchive& Ar;
};
