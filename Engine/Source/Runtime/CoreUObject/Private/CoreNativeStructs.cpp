/*
 * Builds reflection data at run time for Core value types such as vectors, colors, GUIDs and
 * dates, plus one text enum. Each TBaseStructure getter creates its UScriptStruct on the first
 * call and returns the cached pointer afterwards. Creation goes through MakeCoreStruct, which
 * pairs the struct with a TCoreStructOps object, adds the members by offset and then links it. The
 * ops forward to the operators, hash and text form the type offers, picked at compile time.
 * RegisterCoreNativeStructs calls the getters in one pass.
 */
#include "UObject/CoreNativeStructs.h"

#include <cstddef>
#include <type_traits>

#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "UObject/GeneratedCppIncludes.h"

namespace
{
	constexpr EPropertyFlags PublicMember = EPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic);
	constexpr EPropertyFlags ProtectedMember = EPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierProtected);
	// Lacks CPF_Edit and CPF_BlueprintVisible, so FDateTime's Ticks is reflected without being
	// editable or visible to Blueprint.
	constexpr EPropertyFlags PrivateMember = EPropertyFlags(CPF_NativeAccessSpecifierPrivate);
	// Shared by the structs below except FMargin, which passes STRUCT_NoExport alone.
	constexpr EStructFlags MathStructFlags = EStructFlags(STRUCT_NoExport | STRUCT_Atomic | STRUCT_Immutable);

	// True when an unqualified GetTypeHash call on a const T compiles. Implicit conversions count
	// too, so a new constructor or conversion operator can change the answer; the asserts turn
	// that into a build error.
	template <typename T>
	constexpr bool HasTypeHash = requires(const T& V) { GetTypeHash(V); };

	// A type that is not meant to be hashed must not pick up some other type's GetTypeHash by conversion.
	static_assert(HasTypeHash<FGuid> && HasTypeHash<FVector> && HasTypeHash<FVector2D> && HasTypeHash<FLinearColor> && HasTypeHash<FColor> &&
		HasTypeHash<FIntPoint> && HasTypeHash<FDateTime>);
	static_assert(!HasTypeHash<FVector4> && !HasTypeHash<FRotator> && !HasTypeHash<FQuat> && !HasTypeHash<FMatrix> && !HasTypeHash<FTransform> &&
		!HasTypeHash<FMargin>);

	// The text form a type writes and reads instead of its member-wise "(Name=Value,...)" form.
	template <typename T>
	struct TCoreTextForm
	{
		// The primary template only supplies stubs. TCoreStructOps tests bNative with if
		// constexpr, so it never calls them for a type without a specialization.
		static constexpr bool bNative = false;
		static void Export(FString& Out, const T& Value) {}
		static bool Import(const TCHAR*& Buffer, T& Value) { return false; }
	};

	// Stops at a line break or the terminator as well as at text.
	void SkipBlanks(const TCHAR*& P)
	{
		while (*P == TEXT(' ') || *P == TEXT('\t')) { ++P; }
	}

	// 32 hexadecimal digits, as GUIDs are written in config and asset text.
	template <>
	struct TCoreTextForm<FGuid>
	{
		static constexpr bool bNative = true;
		static void Export(FString& Out, const FGuid& Value) { Value.AppendString(Out, EGuidFormats::Digits); }
		static bool Import(const TCHAR*& Buffer, FGuid& Value)
		{
			// Works on a copy of the cursor, so a failed import leaves both Buffer and Value as
			// they were.
			const TCHAR* P = Buffer;
			SkipBlanks(P);
			int32 Count = 0;
			// The terminator is not a hex digit, so a short string ends the scan without reading
			// past it. Digits after the 32nd are not examined: given 33, the first 32 form the
			// GUID and Buffer is left on the last one.
			while (Count < 32 && FChar::IsHexDigit(P[Count])) { ++Count; }
			if (Count != 32) { return false; }
			FGuid Parsed;
			if (!FGuid::ParseExact(FString(Count, P), EGuidFormats::Digits, Parsed)) { return false; }
			Value = Parsed;
			Buffer = P + Count;
			return true;
		}
	};

	// ISO 8601 with all seven fractional digits ("2024-05-06T07:08:09.1234567Z"), so every tick survives. A value
	// outside MinValue..MaxValue has no calendar form and is written "(Ticks=N)". Import also takes the
	// "YYYY.MM.DD-HH.MM.SS" form of FDateTime::ToString.
	template <>
	struct TCoreTextForm<FDateTime>
	{
		static constexpr bool bNative = true;
		static constexpr int32 MaxTokenLength = 64;

		static void Export(FString& Out, const FDateTime& Value)
		{
			const int64 Ticks = Value.GetTicks();
			if (Ticks < FDateTime::MinValue().GetTicks() || Ticks > FDateTime::MaxValue().GetTicks())
			{
				Out += FString::Printf(TEXT("(Ticks=%lld)"), (long long)Ticks);
				return;
			}
			int32 Year = 0, Month = 0, Day = 0;
			Value.GetDate(Year, Month, Day);
			// The remainder is the ticks within the second, padded to seven digits. At 10,000,000
			// ticks per second, a value 5 ticks past a whole second ends in ".0000005Z".
			Out += FString::Printf(TEXT("%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ"), Year, Month, Day, Value.GetHour(), Value.GetMinute(), Value.GetSecond(),
				(long long)(Ticks % ETimespan::TicksPerSecond));
		}

		// Decides where a date token ends, not whether it is valid; the parsers do that. Commas
		// and parentheses are outside the set, so a date embedded in a larger struct text stops
		// before them.
		static bool IsDateCharacter(TCHAR C)
		{
			return FChar::IsDigit(C) || C == TEXT('-') || C == TEXT('+') || C == TEXT(':') || C == TEXT('.') || C == TEXT('T') || C == TEXT('t') ||
				C == TEXT('Z') || C == TEXT('z');
		}

		// "(Ticks=N)" with optional blanks; N must fit an int64.
		static bool ImportTicks(const TCHAR*& P, int64& OutTicks)
		{
			// Steps over the opening parenthesis the caller has already matched. P moves even on
			// failure, so the caller must pass a scratch cursor.
			++P;
			SkipBlanks(P);
			static const TCHAR Name[] = TEXT("Ticks");
			for (const TCHAR* N = Name; *N; ++N, ++P)
			{
				// Case is ignored. Text that ends early fails here, because its terminator differs
				// from the expected letter.
				if (FChar::ToLower(*P) != FChar::ToLower(*N)) { return false; }
			}
			SkipBlanks(P);
			if (*P++ != TEXT('=')) { return false; }
			SkipBlanks(P);
			const bool bNegative = *P == TEXT('-');
			if (*P == TEXT('-') || *P == TEXT('+')) { ++P; }
			// At least one digit is required, so "(Ticks=)" and "(Ticks=-)" are refused instead of
			// being read as zero.
			if (!FChar::IsDigit(*P)) { return false; }
			// Accumulated as a negative number, whose range includes the int64 minimum.
			int64 Value = 0;
			for (; FChar::IsDigit(*P); ++P)
			{
				const int64 Digit = int64(*P - TEXT('0'));
				// Division truncates toward zero, which makes this the exact bound for the next
				// step. With Value at -922337203685477580, digit 8 reaches the int64 minimum and
				// passes; digit 9 raises the bound to -922337203685477579 and is refused before
				// the multiplication can overflow.
				if (Value < (INT64_MIN + Digit) / 10) { return false; }
				Value = Value * 10 - Digit;
			}
			// The minimum has no positive counterpart, so 9223372036854775808 is accepted only
			// with a minus sign.
			if (!bNegative && Value == INT64_MIN) { return false; }
			SkipBlanks(P);
			if (*P++ != TEXT(')')) { return false; }
			OutTicks = bNegative ? Value : -Value;
			return true;
		}

		static bool Import(const TCHAR*& Buffer, FDateTime& Value)
		{
			const TCHAR* P = Buffer;
			SkipBlanks(P);
			if (*P == TEXT('('))
			{
				int64 Ticks = 0;
				if (!ImportTicks(P, Ticks)) { return false; }
				// No calendar range check is made, since this form exists for values outside that
				// range.
				Value = FDateTime(Ticks);
				Buffer = P;
				return true;
			}
			int32 Count = 0;
			// Counting may run one past the limit, so that a 65-character run is told apart from a
			// 64-character one and refused rather than cut short.
			while (Count <= MaxTokenLength && IsDateCharacter(P[Count])) { ++Count; }
			if (Count == 0 || Count > MaxTokenLength) { return false; }
			// The parsers take a terminated string, so the token is cut out of the surrounding
			// text first.
			const FString Token(Count, P);
			FDateTime Parsed;
			if (!FDateTime::ParseIso8601(*Token, Parsed) && !FDateTime::Parse(Token, Parsed)) { return false; }
			Value = Parsed;
			Buffer = P + Count;
			return true;
		}
	};

	// Native operations of a Core value type: construction, copy, identity through operator== (or
	// Identical), the type's GetTypeHash, and its native text form where it has one.
	template <typename T>
	struct TCoreStructOps final : public ICppStructOps
	{
		using FTextForm = TCoreTextForm<T>;
		// Identical prefers operator== and falls back to the member function only for a type
		// without one.
		static constexpr bool bEquality = requires(const T& A, const T& B) { { A == B } -> std::convertible_to<bool>; };
		static constexpr bool bIdenticalMember = requires(const T& A, const T* B) { { A.Identical(B, 0u) } -> std::convertible_to<bool>; };

		TCoreStructOps() : ICppStructOps(int32(sizeof(T)), int32(alignof(T))) {}

		// Placement new into memory the caller supplies. Destruct ends the object's lifetime but
		// does not release that memory.
		void Construct(void* Dest) override { ::new (Dest) T(); }
		void Destruct(void* Dest) override { static_cast<T*>(Dest)->~T(); }
		// Copies by assignment, so Dest must already hold constructed elements. ArrayDim counts
		// elements, not bytes; zero copies nothing.
		bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
		{
			for (int32 Index = 0; Index < ArrayDim; ++Index) { static_cast<T*>(Dest)[Index] = static_cast<const T*>(Src)[Index]; }
			return true;
		}
		bool HasIdentical() const override { return bEquality || bIdenticalMember; }
		// The return value says whether a comparison took place. The answer goes to bOutResult,
		// which stays untouched when the type has neither form.
		bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) override
		{
			const T& Left = *static_cast<const T*>(A);
			const T& Right = *static_cast<const T*>(B);
			if constexpr (bEquality) { bOutResult = Left == Right; return true; }
			else if constexpr (bIdenticalMember) { bOutResult = Left.Identical(&Right, PortFlags); return true; }
			return false;
		}
		bool HasGetTypeHash() const override { return HasTypeHash<T>; }
		// A type without a hash yields 0 for every value, so HasGetTypeHash is what tells a real
		// hash of 0 from no hash.
		uint32 GetStructTypeHash(const void* Src) override
		{
			if constexpr (HasTypeHash<T>) { return GetTypeHash(*static_cast<const T*>(Src)); }
			return 0;
		}
		bool HasExportTextItem() const override { return FTextForm::bNative; }
		bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) override
		{
			if constexpr (FTextForm::bNative) { FTextForm::Export(ValueStr, *static_cast<const T*>(PropertyValue)); return true; }
			return false;
		}
		bool HasImportTextItem() const override { return FTextForm::bNative; }
		bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) override
		{
			// A null Buffer is refused before the parser can dereference it.
			if constexpr (FTextForm::bNative) { return Buffer && FTextForm::Import(Buffer, *static_cast<T*>(Data)); }
			return false;
		}
		// Several of these types default to non-zero values (identity rotations, W = 1), so none claims it.
		bool HasZeroConstructor() const override { return false; }
		bool HasDestructor() const override { return !std::is_trivially_destructible_v<T>; }
		// Says that the bytes can be copied and dropped without running code. It promises nothing
		// about the default value, which may still be non-zero.
		bool IsPlainOldData() const override { return std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>; }
	};

	// AddMembers has to run before Link, so that linking sees the complete member list. The ops
	// object is handed to the registrar and is not freed here.
	template <typename T>
	UScriptStruct* MakeCoreStruct(const TCHAR* Name, EStructFlags Flags, void (*AddMembers)(UScriptStruct*))
	{
		UScriptStruct* Struct = nullptr;
		FReflectionRegistrar::GetStaticStructBody(TEXT("/Script/CoreUObject"), Name, Struct, new TCoreStructOps<T>(), nullptr, Flags);
		AddMembers(Struct);
		FReflectionRegistrar::Link(Struct);
		return Struct;
	}

	// The transform's members are protected; a derived type with no members of its own has the same layout
	// and may name them.
	struct FTransformMembers : FTransform
	{
		static void Add(UScriptStruct* S)
		{
			AddReflectedProperty<decltype(FTransformMembers::Rotation)>(S, TEXT("Rotation"), offsetof(FTransformMembers, Rotation), ProtectedMember);
			AddReflectedProperty<decltype(FTransformMembers::Translation)>(S, TEXT("Translation"), offsetof(FTransformMembers, Translation), ProtectedMember);
			AddReflectedProperty<decltype(FTransformMembers::Scale3D)>(S, TEXT("Scale3D"), offsetof(FTransformMembers, Scale3D), ProtectedMember);
		}
	};
	// The offsets taken through the derived type hold for FTransform only while it adds no data.
	// Standard layout is what makes offsetof well defined.
	static_assert(sizeof(FTransformMembers) == sizeof(FTransform) && std::is_standard_layout_v<FTransform>);

	// The ticks are FDateTime's only (private) member, so they are at offset 0.
	static_assert(sizeof(FDateTime) == sizeof(int64) && std::is_standard_layout_v<FDateTime>, "FDateTime holds its ticks only");

	// The matrix rows are reflected as four-float structs, XPlane to WPlane, so every element is in the text form.
	static_assert(offsetof(FMatrix, M) == 0 && sizeof(FMatrix::M[0]) == sizeof(FVector4) && alignof(FVector4) <= alignof(FMatrix));
}

// S is the lambda parameter from DEFINE_CORE_NATIVE_STRUCT, so this works only inside that macro's
// Members argument. The member's spelling becomes its reflected name, so renaming a C++ member
// also renames the property.
#define CORE_MEMBER(Type, Member) AddReflectedProperty<decltype(Type::Member)>(S, TEXT(#Member), offsetof(Type, Member), PublicMember)

// Members is a single macro argument, so its commas must sit inside parentheses; a bare one in a
// template argument list would split it. The lambda captures nothing, which lets it convert to the
// plain function pointer MakeCoreStruct takes.
#define DEFINE_CORE_NATIVE_STRUCT(Type, Name, Flags, Members) \
	UScriptStruct* TBaseStructure<Type>::Get() \
	{ \
		static UScriptStruct* Struct = nullptr; \
		if (!Struct) { Struct = MakeCoreStruct<Type>(TEXT(Name), Flags, [](UScriptStruct* S) { Members }); } \
		return Struct; \
	}

// Members are added in the order listed. Two types compute offsets by hand: FMatrix steps by row
// size, so rows of four 4-byte floats put XPlane to WPlane at 0, 16, 32 and 48, and FDateTime uses
// 0 because its private ticks cannot be named.
DEFINE_CORE_NATIVE_STRUCT(FGuid, "Guid", MathStructFlags,
	CORE_MEMBER(FGuid, A); CORE_MEMBER(FGuid, B); CORE_MEMBER(FGuid, C); CORE_MEMBER(FGuid, D);)

DEFINE_CORE_NATIVE_STRUCT(FVector, "Vector", MathStructFlags,
	CORE_MEMBER(FVector, X); CORE_MEMBER(FVector, Y); CORE_MEMBER(FVector, Z);)

DEFINE_CORE_NATIVE_STRUCT(FVector2D, "Vector2D", MathStructFlags,
	CORE_MEMBER(FVector2D, X); CORE_MEMBER(FVector2D, Y);)

DEFINE_CORE_NATIVE_STRUCT(FVector4, "Vector4", MathStructFlags,
	CORE_MEMBER(FVector4, X); CORE_MEMBER(FVector4, Y); CORE_MEMBER(FVector4, Z); CORE_MEMBER(FVector4, W);)

DEFINE_CORE_NATIVE_STRUCT(FRotator, "Rotator", MathStructFlags,
	CORE_MEMBER(FRotator, Pitch); CORE_MEMBER(FRotator, Yaw); CORE_MEMBER(FRotator, Roll);)

DEFINE_CORE_NATIVE_STRUCT(FQuat, "Quat", MathStructFlags,
	CORE_MEMBER(FQuat, X); CORE_MEMBER(FQuat, Y); CORE_MEMBER(FQuat, Z); CORE_MEMBER(FQuat, W);)

DEFINE_CORE_NATIVE_STRUCT(FMatrix, "Matrix", MathStructFlags,
	AddReflectedProperty<FVector4>(S, TEXT("XPlane"), offsetof(FMatrix, M) + 0 * sizeof(FMatrix::M[0]), PublicMember);
	AddReflectedProperty<FVector4>(S, TEXT("YPlane"), offsetof(FMatrix, M) + 1 * sizeof(FMatrix::M[0]), PublicMember);
	AddReflectedProperty<FVector4>(S, TEXT("ZPlane"), offsetof(FMatrix, M) + 2 * sizeof(FMatrix::M[0]), PublicMember);
	AddReflectedProperty<FVector4>(S, TEXT("WPlane"), offsetof(FMatrix, M) + 3 * sizeof(FMatrix::M[0]), PublicMember);)

DEFINE_CORE_NATIVE_STRUCT(FTransform, "Transform", MathStructFlags, FTransformMembers::Add(S);)

DEFINE_CORE_NATIVE_STRUCT(FLinearColor, "LinearColor", MathStructFlags,
	CORE_MEMBER(FLinearColor, R); CORE_MEMBER(FLinearColor, G); CORE_MEMBER(FLinearColor, B); CORE_MEMBER(FLinearColor, A);)

// In the order the channels are stored.
DEFINE_CORE_NATIVE_STRUCT(FColor, "Color", MathStructFlags,
	CORE_MEMBER(FColor, B); CORE_MEMBER(FColor, G); CORE_MEMBER(FColor, R); CORE_MEMBER(FColor, A);)

DEFINE_CORE_NATIVE_STRUCT(FIntPoint, "IntPoint", MathStructFlags,
	CORE_MEMBER(FIntPoint, X); CORE_MEMBER(FIntPoint, Y);)

DEFINE_CORE_NATIVE_STRUCT(FDateTime, "DateTime", MathStructFlags,
	AddReflectedProperty<int64>(S, TEXT("Ticks"), 0, PrivateMember);)

DEFINE_CORE_NATIVE_STRUCT(FMargin, "Margin", EStructFlags(STRUCT_NoExport),
	CORE_MEMBER(FMargin, Left); CORE_MEMBER(FMargin, Top); CORE_MEMBER(FMargin, Right); CORE_MEMBER(FMargin, Bottom);)

#undef DEFINE_CORE_NATIVE_STRUCT
#undef CORE_MEMBER

template <>
UEnum* StaticEnum<ETextGender>()
{
	static UEnum* Enum = nullptr;
	if (!Enum)
	{
		FReflectionRegistrar::GetStaticEnumBody(TEXT("/Script/CoreUObject"), TEXT("ETextGender"), Enum);
		// The three arrays run in parallel and the final 3 is their shared length, so a new gender
		// needs an entry in each and a higher count.
		static const TCHAR* const Names[] = {TEXT("ETextGender::Masculine"), TEXT("ETextGender::Feminine"), TEXT("ETextGender::Neuter")};
		static const int64 Values[] = {int64(ETextGender::Masculine), int64(ETextGender::Feminine), int64(ETextGender::Neuter)};
		static const TCHAR* const DisplayNames[] = {nullptr, nullptr, nullptr};
		FReflectionRegistrar::SetEnumEntries(Enum, UEnum::ECppForm::EnumClass, Names, Values, DisplayNames, 3);
	}
	return Enum;
}

// Member types come before the structs that contain them: FVector4 before FMatrix, FVector and
// FQuat before FTransform.
void RegisterCoreNativeStructs()
{
	TBaseStructure<FGuid>::Get();
	TBaseStructure<FVector>::Get();
	TBaseStructure<FVector2D>::Get();
	TBaseStructure<FVector4>::Get();
	TBaseStructure<FRotator>::Get();
	TBaseStructure<FQuat>::Get();
	TBaseStructure<FMatrix>::Get();
	TBaseStructure<FTransform>::Get();
	TBaseStructure<FLinearColor>::Get();
	TBaseStructure<FColor>::Get();
	TBaseStructure<FIntPoint>::Get();
	TBaseStructure<FDateTime>::Get();
	TBaseStructure<FMargin>::Get();
	StaticEnum<ETextGender>();
}
