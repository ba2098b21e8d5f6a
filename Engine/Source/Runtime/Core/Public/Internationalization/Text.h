#pragma once

// FText: text shown to players. A display string plus, for localised texts, the namespace, key
// and source string it came from; copies share one reference-counted block.
// Also the text formatter (FTextFormat, FText::Format) and FTextInspector.

#include <type_traits>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Internationalization/TextKey.h"
#include "Misc/Optional.h"
#include "Templates/TemplateUtility.h"

class FName;
class FText;
class FTextFormat;
class FFormatArgumentValue;
class FTextInspector;

enum class ETextGender : uint8
{
	Masculine,
	Feminine,
	Neuter,
};

namespace ETextComparisonLevel
{
	enum Type
	{
		Default,
		Primary,
		Secondary,
		Tertiary,
		Quaternary,
		Quinary,
	};
}

namespace ETextFlag
{
	enum Type : uint32
	{
		Transient = 1 << 0,
		CultureInvariant = 1 << 1,
		ConvertedProperty = 1 << 2,
		Immutable = 1 << 3,
		InitializedFromString = 1 << 4,
	};
}

enum ERoundingMode : uint8
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

// How FText::AsNumber (and a number in FText::Format) is written. The defaults are the engine's:
// grouping on, at most three fractional digits, halves rounded to even.
struct FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool bValue) { AlwaysSign = bValue; return *this; }
	FNumberFormattingOptions& SetUseGrouping(bool bValue) { UseGrouping = bValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value) { RoundingMode = Value; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value) { MinimumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value) { MaximumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value) { MinimumFractionalDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value) { MaximumFractionalDigits = Value; return *this; }

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

enum class EFormatArgumentType : uint8
{
	Int,
	UInt,
	Float,
	Double,
	Text,
	Gender,
};

// Argument names are FStrings, so they are matched without regard to case.
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

namespace TextPrivate
{
	struct FTextData;
	struct FTextFormatData;
}

class FText
{
public:
	FText();
	FText(const FText& Other);
	FText(FText&& Other) noexcept;
	FText& operator=(const FText& Other);
	FText& operator=(FText&& Other) noexcept;
	~FText();

	static const FText& GetEmpty();

	// A culture-invariant text with no namespace or key; its source string is the string itself.
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Val);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsCultureInvariant(FText Text);

	// A localisable text: the localisation table's string for (Namespace, Key) when it has one, else Source.
	// This is what NSLOCTEXT and LOCTEXT expand to.
	static FText AsLocalizable_Advanced(const FTextKey& Namespace, const FTextKey& Key, const FString& Source);

	// Numbers written as the current culture writes them (only "en" rules exist: "1,234.5").
	static FText AsNumber(int32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(float Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(double Val, const FNumberFormattingOptions* const Options = nullptr);

	// Looks (Namespace, Key) up in the localisation table. An empty key never matches; when
	// SourceString is given, an entry registered for another source string does not match either.
	static bool FindText(const FTextKey& Namespace, const FTextKey& Key, FText& OutText, const FString* const SourceString = nullptr);

	const FString& ToString() const;
	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const;
	bool IsTransient() const;

	// Display strings compared with case (ignoring case for the CaseIgnored forms).
	bool EqualTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const;
	int32 CompareTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	int32 CompareToCaseIgnored(const FText& Other) const;
	// Whether both are the same text: shared data, or the same localised entry with the same display string.
	bool IdenticalTo(const FText& Other) const;

	// Formatting. A malformed pattern formats to itself; an argument without a value stays as "{Name}".
	static FText Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments);
	static FText Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments);
	template <typename... ArgTypes>
		requires(sizeof...(ArgTypes) > 0 && !(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatNamedArguments> && ...))
			&& !(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatOrderedArguments> && ...)))
	static FText Format(FTextFormat Fmt, ArgTypes&&... Args);
	// FormatNamed(Fmt, TEXT("Name"), Value, TEXT("Other"), OtherValue, ...)
	template <typename... ArgTypes>
	static FText FormatNamed(FTextFormat Fmt, ArgTypes&&... Args);
	template <typename... ArgTypes>
	static FText FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args);
	// The argument names in pattern order, each once (compared without case, first spelling kept).
	static void GetFormatPatternParameters(const FTextFormat& Fmt, TArray<FString>& ParameterNames);

private:
	explicit FText(TextPrivate::FTextData* InData);
	static FText MakeTransient(FString&& DisplayString);

	template <typename NameType, typename ValueType, typename... RestTypes>
	static void AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, RestTypes&&... Rest);
	static void AddNamedArguments(FFormatNamedArguments&) {}

	TextPrivate::FTextData* Data;

	friend class FTextInspector;
	friend class FTextFormat;
	friend struct TextPrivate::FTextFormatData;
};

// One value given to FText::Format.
class FFormatArgumentValue
{
public:
	FFormatArgumentValue() : Type(EFormatArgumentType::Int) { IntValue = 0; }
	FFormatArgumentValue(int32 Value) : Type(EFormatArgumentType::Int) { IntValue = Value; }
	FFormatArgumentValue(uint32 Value) : Type(EFormatArgumentType::UInt) { UIntValue = Value; }
	FFormatArgumentValue(int64 Value) : Type(EFormatArgumentType::Int) { IntValue = Value; }
	FFormatArgumentValue(uint64 Value) : Type(EFormatArgumentType::UInt) { UIntValue = Value; }
	FFormatArgumentValue(float Value) : Type(EFormatArgumentType::Float) { FloatValue = Value; }
	FFormatArgumentValue(double Value) : Type(EFormatArgumentType::Double) { DoubleValue = Value; }
	FFormatArgumentValue(const FText& Value) : Type(EFormatArgumentType::Text), TextValue(Value) { IntValue = 0; }
	FFormatArgumentValue(FText&& Value) : Type(EFormatArgumentType::Text), TextValue(MoveTemp(Value)) { IntValue = 0; }
	FFormatArgumentValue(ETextGender Value) : Type(EFormatArgumentType::Gender) { IntValue = int64(Value); }

	EFormatArgumentType GetType() const { return Type; }
	int64 GetIntValue() const { check(Type == EFormatArgumentType::Int); return IntValue; }
	uint64 GetUIntValue() const { check(Type == EFormatArgumentType::UInt); return UIntValue; }
	float GetFloatValue() const { check(Type == EFormatArgumentType::Float); return FloatValue; }
	double GetDoubleValue() const { check(Type == EFormatArgumentType::Double); return DoubleValue; }
	const FText& GetTextValue() const { check(Type == EFormatArgumentType::Text); return TextValue; }
	ETextGender GetGenderValue() const { check(Type == EFormatArgumentType::Gender); return ETextGender(IntValue); }

	// The value as Format writes it in place of a plain "{Arg}".
	FString ToFormattedString() const;
	void ToFormattedString(FString& OutResult) const;

private:
	EFormatArgumentType Type;
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		float FloatValue;
		double DoubleValue;
	};
	FText TextValue;
};

// A compiled format pattern. Compiling happens once, when the format is made; copies share it.
class FTextFormat
{
public:
	FTextFormat();
	FTextFormat(const FText& InText);
	FTextFormat(FText&& InText);
	FTextFormat(const FTextFormat& Other);
	FTextFormat(FTextFormat&& Other) noexcept;
	FTextFormat& operator=(const FTextFormat& Other);
	FTextFormat& operator=(FTextFormat&& Other) noexcept;
	~FTextFormat();

	static FTextFormat FromString(const FString& InString);
	static FTextFormat FromString(FString&& InString);

	const FText& GetSourceText() const;
	const FString& GetSourceString() const;
	// False when the pattern is malformed (an unterminated argument, a broken modifier...).
	bool IsValid() const;
	bool IdenticalTo(const FTextFormat& Other) const;
	void GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const;

private:
	TextPrivate::FTextFormatData* Data;

	friend class FText;
};

// Read access to what an FText is made of, for code that must know where a text came from.
class FTextInspector
{
public:
	// Set only for localisable texts (NSLOCTEXT, LOCTEXT, FindText).
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	// The source string of a localised text, else its display string. Never null.
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text);
	static uint32 GetFlags(const FText& Text);
};

template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) > 0 && !(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatNamedArguments> && ...))
		&& !(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, FFormatOrderedArguments> && ...)))
FText FText::Format(FTextFormat Fmt, ArgTypes&&... Args)
{
	return FormatOrdered(MoveTemp(Fmt), Forward<ArgTypes>(Args)...);
}

template <typename... ArgTypes>
FText FText::FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	Arguments.Reserve(int32(sizeof...(ArgTypes)));
	(Arguments.Emplace(FFormatArgumentValue(Forward<ArgTypes>(Args))), ...);
	return Format(MoveTemp(Fmt), Arguments);
}

template <typename... ArgTypes>
FText FText::FormatNamed(FTextFormat Fmt, ArgTypes&&... Args)
{
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name and value pairs");
	FFormatNamedArguments Arguments;
	AddNamedArguments(Arguments, Forward<ArgTypes>(Args)...);
	return Format(MoveTemp(Fmt), Arguments);
}

template <typename NameType, typename ValueType, typename... RestTypes>
void FText::AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, RestTypes&&... Rest)
{
	Out.Add(FString(Forward<NameType>(Name)), FFormatArgumentValue(Forward<ValueType>(Value)));
	AddNamedArguments(Out, Forward<RestTypes>(Rest)...);
}

// Localisable literals: NSLOCTEXT("Namespace", "Key", "Source"), or LOCTEXT("Key", "Source")
// with LOCTEXT_NAMESPACE defined to the namespace.
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::AsLocalizable_Advanced(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
#define LOCTEXT(InKey, InTextLiteral) FText::AsLocalizable_Advanced(TEXT(LOCTEXT_NAMESPACE), TEXT(InKey), TEXT(InTextLiteral))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(FString(TEXT(InTextLiteral)))
