#pragma once

// Reads JSON text (RFC 8259) held in a string. FJsonSerializer::Deserialize drives it; on failure
// GetErrorMessage() says what was wrong and where (line and column).

#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Templates/SharedPointer.h"
#include "Serialization/JsonTypes.h"

class FJsonValue;
class FJsonSerializer;

template <class CharType = TCHAR>
class TJsonReader
{
	static_assert(std::is_same_v<CharType, TCHAR>, "JSON is read from TCHAR text");

public:
	// Containers nested deeper than this fail the read.
	static constexpr int32 MaxDepth = 512;

	// The reader keeps its own copy of the text and parses straight from it.
	explicit TJsonReader(const FString& InContent) : Content(InContent), Text(*Content), TextLength(Content.Len()) {}
	explicit TJsonReader(FString&& InContent) : Content(MoveTemp(InContent)), Text(*Content), TextLength(Content.Len()) {}
	virtual ~TJsonReader() = default;
	TJsonReader(const TJsonReader&) = delete;
	TJsonReader& operator=(const TJsonReader&) = delete;

	const FString& GetErrorMessage() const { return ErrorMessage; }
	// Where the last failure was found, counted from 1; 0 while nothing failed.
	uint32 GetLineNumber() const { return LineNumber; }
	uint32 GetCharacterNumber() const { return CharacterNumber; }

protected:
	friend class FJsonSerializer;

	// Parses the whole text as one value, optionally required to be of one kind (EJson::None: any
	// kind). White space may surround it; anything else after it fails the read.
	bool ReadRoot(TSharedPtr<FJsonValue>& OutValue, EJson RequiredKind);

	FString Content;
	const TCHAR* Text = nullptr;
	int32 TextLength = 0;
	FString ErrorMessage;
	uint32 LineNumber = 0;
	uint32 CharacterNumber = 0;
};

template <class CharType = TCHAR>
class TJsonStringReader : public TJsonReader<CharType>
{
public:
	explicit TJsonStringReader(const FString& InContent) : TJsonReader<CharType>(InContent) {}
	explicit TJsonStringReader(FString&& InContent) : TJsonReader<CharType>(MoveTemp(InContent)) {}
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonStringReader<CharType>>(JsonString);
	}
	static TSharedRef<TJsonReader<CharType>> Create(FString&& JsonString)
	{
		return MakeShared<TJsonStringReader<CharType>>(MoveTemp(JsonString));
	}
};
