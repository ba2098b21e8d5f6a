/*
 * Pins down the serialised byte format and the failure behaviour of the archive classes. Most
 * tests write values into a byte array with FMemoryWriter, then compare the raw bytes or read them
 * back with FMemoryReader and compare the values. Others feed hand-made broken bytes to a reader,
 * or check log output through FScopedLogCapture. Custom version registrations are shared by the
 * whole process, so tests hold them in scoped objects and leave KeyA and KeyB unregistered for the
 * next test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Containers/Array.h"
#include "Containers/String.h"
#include "Misc/Guid.h"
#include "Misc/OutputDeviceCapture.h"
#include "Serialization/Archive.h"
#include "Serialization/CustomVersion.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/StripDataFlags.h"
#include "Serialization/StructuredArchive.h"

namespace
{
	// The negative value and the 16-bit base make the round trip cover both sign and width; 300
	// would not fit in a byte.
	enum class EArchiveTestKind : int16 { Low = -3, High = 300 };
	namespace EArchiveTestLegacy { enum Type { Zero, One, Two }; }

	// Each of the four words differs, so a guid read back with its parts in the wrong order would
	// not compare equal. Tests register KeyA and KeyB, while KeyUnregistered must stay out of the
	// registry.
	const FGuid KeyA(0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u);
	const FGuid KeyB(0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu, 0xDDDDDDDDu);
	const FGuid KeyUnregistered(0x01020304u, 0x05060708u, 0x090A0B0Cu, 0x0D0E0F10u);

	// Compares with case, so a letter that changed case on the way counts as a difference.
	bool SameText(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::CaseSensitive); }

	TArray<uint8> Bytes(std::initializer_list<uint8> List)
	{
		TArray<uint8> Result;
		for (const uint8 Byte : List) { Result.Add(Byte); }
		return Result;
	}
}

TEST(ArchiveTests, BasicTypesRoundTrip)
{
	// The unsigned values lie above the range of their signed counterparts and the signed ones are
	// negative, so a mix-up of signedness shows.
	uint8 U8 = 200; int8 I8 = -100; uint16 U16 = 60000; int16 I16 = -30000; uint32 U32 = 4000000000u; int32 I32 = -2000000000;
	uint64 U64 = 0xFEDCBA9876543210ull; int64 I64 = -1234567890123ll; float F = 1.5f; double D = -2.25; bool bTrue = true; bool bFalse = false;
	TCHAR Char = u'\u00e9';
	FString Ansi(TEXT("Hello, World")); FString Wide(TEXT("Gr\u00fc\u00dfe \u263a")); FString Empty;
	FName Name(TEXT("Speaker_2")); FGuid Guid = KeyA;
	EArchiveTestKind Kind = EArchiveTestKind::Low; TEnumAsByte<EArchiveTestLegacy::Type> Legacy = EArchiveTestLegacy::Two;
	TArray<int32> Ints = {1, -2, 3}; TArray<FString> Strings = {TEXT("a"), FString(), TEXT("\u4e2d")};

	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	Writer << U8 << I8 << U16 << I16 << U32 << I32 << U64 << I64 << F << D << bTrue << bFalse << Char;
	Writer << Ansi << Wide << Empty << Name << Guid << Kind << Legacy << Ints << Strings;
	EXPECT_FALSE(Writer.IsError());
	// After plain appending, the write offset must sit exactly at the end of the data.
	EXPECT_EQ(Writer.Tell(), int64(Data.Num()));

	uint8 U8r = 0; int8 I8r = 0; uint16 U16r = 0; int16 I16r = 0; uint32 U32r = 0; int32 I32r = 0; uint64 U64r = 0; int64 I64r = 0;
	float Fr = 0; double Dr = 0; bool bTrueR = false; bool bFalseR = true; TCHAR CharR = 0;
	// The targets start with values that differ from the expected ones, so an operator that reads
	// nothing fails the test. The filled strings and the array holding 9 also prove that loading
	// replaces old content rather than adding to it.
	FString AnsiR(TEXT("stale")), WideR, EmptyR(TEXT("stale")); FName NameR; FGuid GuidR;
	EArchiveTestKind KindR = EArchiveTestKind::High; TEnumAsByte<EArchiveTestLegacy::Type> LegacyR; TArray<int32> IntsR = {9}; TArray<FString> StringsR;

	FMemoryReader Reader(Data);
	// The order must mirror the writes above, since the stream holds no type or name tags.
	Reader << U8r << I8r << U16r << I16r << U32r << I32r << U64r << I64r << Fr << Dr << bTrueR << bFalseR << CharR;
	Reader << AnsiR << WideR << EmptyR << NameR << GuidR << KindR << LegacyR << IntsR << StringsR;
	EXPECT_FALSE(Reader.IsError());
	// Reaching the end exactly shows that the reads consumed as many bytes as the writes produced.
	EXPECT_TRUE(Reader.AtEnd());
	EXPECT_EQ(U8r, U8); EXPECT_EQ(I8r, I8); EXPECT_EQ(U16r, U16); EXPECT_EQ(I16r, I16); EXPECT_EQ(U32r, U32); EXPECT_EQ(I32r, I32);
	EXPECT_EQ(U64r, U64); EXPECT_EQ(I64r, I64); EXPECT_EQ(Fr, F); EXPECT_EQ(Dr, D); EXPECT_TRUE(bTrueR); EXPECT_FALSE(bFalseR); EXPECT_EQ(CharR, Char);
	EXPECT_TRUE(SameText(AnsiR, Ansi)); EXPECT_TRUE(SameText(WideR, Wide)); EXPECT_TRUE(EmptyR.IsEmpty());
	EXPECT_EQ(NameR, Name); EXPECT_EQ(NameR.GetNumber(), Name.GetNumber());
	EXPECT_EQ(GuidR, Guid); EXPECT_EQ(KindR, Kind); EXPECT_EQ(LegacyR.GetValue(), EArchiveTestLegacy::Two);
	EXPECT_EQ(IntsR, Ints);
	// An assertion rather than an expectation, because the next line indexes the array.
	ASSERT_EQ(StringsR.Num(), 3);
	EXPECT_TRUE(SameText(StringsR[0], Strings[0])); EXPECT_TRUE(StringsR[1].IsEmpty()); EXPECT_TRUE(SameText(StringsR[2], Strings[2]));
}

TEST(ArchiveTests, StringAndBoolLayout)
{
	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	FString Ansi(TEXT("ab")), Wide(TEXT("\u00e9")), Empty;
	bool bValue = true;
	// Gives 23 bytes. "ab" takes 4 + 3. The single wide character counts 2 with its terminator,
	// stored as -2 (FE FF FF FF), and takes 4 + 4. The empty string is a bare zero count of 4
	// bytes without a terminator, and a bool fills a whole 32-bit integer.
	Writer << Ansi << Wide << Empty << bValue;
	// Pure 7-bit text: count with the terminator, one byte each. Anything else: negative count, UTF-16.
	EXPECT_EQ(Data, Bytes({3, 0, 0, 0, 'a', 'b', 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xE9, 0x00, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(ArchiveTests, MalformedDataSetsErrorAndNeverOverruns)
{
	struct FCase
	{
		const char* What;
		TArray<uint8> Data;
		std::function<bool(FArchive&)> Read; // true when the value came out empty / default
	};
	// Each reader starts from a non-default value, so it returns true only if the failed load
	// actively cleared the target.
	const auto ReadString = [](FArchive& Ar) { FString S(TEXT("stale")); Ar << S; return S.IsEmpty(); };
	const auto ReadInts = [](FArchive& Ar) { TArray<int32> A = {7}; Ar << A; return A.Num() == 0; };
	const auto ReadBool = [](FArchive& Ar) { bool b = true; Ar << b; return !b; };
	const auto ReadInt = [](FArchive& Ar) { int32 V = 5; Ar << V; return V == 0; };
	// The container already holds one version before loading, so ending up empty means the old
	// entry was dropped too.
	const auto ReadContainer = [](FArchive& Ar) { FCustomVersionContainer C; C.SetVersion(KeyA, 1, FName()); C.Serialize(Ar); return C.GetAllVersions().Num() == 0; };
	// The counts attack the size arithmetic from several sides. 9C FF FF FF is -100, which asks
	// for 200 bytes of UTF-16 where 4 remain. 00 00 00 80 is the smallest int32, which has no
	// positive counterpart to negate to. FF FF FF 7F announces over two billion elements with data
	// for one. In the array cut short, the first element is complete, yet the whole array must
	// come out empty.
	const FCase Cases[] = {
		{"string count past the end", Bytes({100, 0, 0, 0, 'a', 0}), ReadString},
		{"wide string count past the end", Bytes({0x9C, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}), ReadString},
		{"string count of the smallest int32", Bytes({0, 0, 0, 0x80, 'a', 0}), ReadString},
		{"string without terminator", Bytes({2, 0, 0, 0, 'a', 'b'}), ReadString},
		{"string count cut short", Bytes({2, 0}), ReadString},
		{"negative array count", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), ReadInts},
		{"array count larger than the data", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), ReadInts},
		{"array element cut short", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 2, 0}), ReadInts},
		{"bool other than 0 or 1", Bytes({2, 0, 0, 0}), ReadBool},
		{"int32 cut short", Bytes({1, 2}), ReadInt},
		{"custom version count past the end", Bytes({50, 0, 0, 0}), ReadContainer},
	};
	for (const FCase& Case : Cases)
	{
		FScopedLogCapture Capture(true);
		FMemoryReader Reader(Case.Data);
		EXPECT_TRUE(Case.Read(Reader)) << Case.What;
		EXPECT_TRUE(Reader.IsError()) << Case.What;
		// The offset must not run past the data even when a count promised more.
		EXPECT_LE(Reader.Tell(), int64(Case.Data.Num())) << Case.What;
	}
}

TEST(ArchiveTests, LongStringsRoundTripAcrossBufferSizes)
{
	// The lengths sit just below, on and just above 256, plus one far beyond it, to catch errors
	// where text is handled in blocks.
	for (const int32 Length : {255, 256, 257, 600})
	{
		FString Ansi, Wide;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			Ansi.AppendChar(TCHAR('a' + Index % 26));
			// Characters from 0x400 up are outside 7-bit text, which forces the two-byte form.
			Wide.AppendChar(TCHAR(0x400 + Index % 64));
		}
		TArray<uint8> Data;
		FMemoryWriter Writer(Data);
		Writer << Ansi << Wide;
		// For length 255 this is 4 + 256 for the narrow string and 4 + 512 for the wide one, 776
		// bytes in all.
		EXPECT_EQ(Data.Num(), 4 + Length + 1 + 4 + (Length + 1) * 2) << Length;
		FString AnsiR, WideR;
		FMemoryReader Reader(Data);
		Reader << AnsiR << WideR;
		EXPECT_FALSE(Reader.IsError());
		EXPECT_TRUE(SameText(AnsiR, Ansi)) << Length;
		EXPECT_TRUE(SameText(WideR, Wide)) << Length;
	}
}

TEST(ArchiveTests, PlainArchiveSkipsNamesAndObjectsWithOneWarning)
{
	FScopedLogCapture Capture(true);
	FArchive Ar;
	Ar.SetIsSaving(true);
	FName Name(TEXT("Kept"));
	UObject* Object = nullptr;
	Ar << Name << Name << Object << Object;
	// The plain archive must leave the name as it was.
	EXPECT_EQ(Name, FName(TEXT("Kept")));
	// Four writes of two kinds may log two warnings at most, so a repeated kind does not warn
	// again. Fewer also pass.
	EXPECT_LE(Capture.CountLines(ELogVerbosity::Warning), 2);
}

TEST(ArchiveTests, StringStopsAtEmbeddedZero)
{
	// The count of 4 covers the terminator, so three characters are announced, but the text ends
	// at the first zero and has length 1. This is accepted without an error.
	const TArray<uint8> Data = Bytes({4, 0, 0, 0, 'a', 0, 'b', 0});
	FMemoryReader Reader(Data);
	FString Value;
	Reader << Value;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_TRUE(SameText(Value, TEXT("a")));
	EXPECT_EQ(Value.Len(), 1);
}

TEST(ArchiveTests, DirectionFlagsAndVersions)
{
	FArchive Ar;
	EXPECT_FALSE(Ar.IsLoading());
	EXPECT_FALSE(Ar.IsSaving());
	EXPECT_EQ(Ar.UE4Ver(), int32(VER_UE4_AUTOMATIC_VERSION));
	// Loading and saving exclude each other: setting one clears the other, whichever came first.
	Ar.SetIsSaving(true);
	Ar.SetIsLoading(true);
	EXPECT_TRUE(Ar.IsLoading());
	EXPECT_FALSE(Ar.IsSaving());
	Ar.SetIsSaving(true);
	EXPECT_FALSE(Ar.IsLoading());
	Ar.SetUE4Ver(300);
	EXPECT_EQ(Ar.UE4Ver(), 300);
	// The base archive has no storage: nothing happens, nothing breaks.
	int32 Value = 4;
	Ar << Value;
	EXPECT_EQ(Value, 4);
	// An archive without storage has no position and reports INDEX_NONE.
	EXPECT_EQ(Ar.Tell(), int64(INDEX_NONE));

	TArray<uint8> Data = Bytes({9});
	// Opened for appending, so the 9 already in the array stays and the new byte lands after it.
	FMemoryWriter Appender(Data, true, true);
	EXPECT_TRUE(Appender.IsPersistent());
	uint8 Byte = 7;
	Appender << Byte;
	EXPECT_EQ(Data, Bytes({9, 7}));
	// Seeking beyond the two bytes must not move the offset past the end.
	Appender.Seek(100);
	EXPECT_EQ(Appender.Tell(), 2);
}

TEST(ArchiveTests, CustomVersionRegistrationLifetime)
{
	// Relies on earlier tests having released their registrations of this key.
	EXPECT_FALSE(FCurrentCustomVersions::Get(KeyA).IsSet());
	{
		FCustomVersionRegistration First(KeyA, 7, TEXT("Dev-A"));
		const FCustomVersion* Registered = FCustomVersionContainer::GetRegistered().GetVersion(KeyA);
		ASSERT_NE(Registered, nullptr);
		EXPECT_EQ(Registered->Version, 7);
		EXPECT_EQ(Registered->GetFriendlyName(), FName(TEXT("Dev-A")));
		{
			// The same key and version again only adds a reference; another version is refused.
			FCustomVersionRegistration Again(KeyA, 7, TEXT("Dev-A"));
			// The capture has to exist before Conflict is constructed, because the error is logged
			// by that constructor.
			FScopedLogCapture Capture(true);
			FCustomVersionRegistration Conflict(KeyA, 8, TEXT("Dev-A"));
			EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
			EXPECT_EQ(FCurrentCustomVersions::Get(KeyA)->Version, 7);
		}
		// Both inner registrations are gone by now. Neither the extra reference nor the refused
		// one may take the first registration with it.
		EXPECT_EQ(FCurrentCustomVersions::Get(KeyA)->Version, 7);
		EXPECT_NE(FCurrentCustomVersions::GetAll().GetVersion(KeyA), nullptr);
	}
	// The last reference has ended, so the key leaves the registry.
	EXPECT_FALSE(FCurrentCustomVersions::Get(KeyA).IsSet());
	EXPECT_EQ(FCustomVersionContainer::GetRegistered().GetVersion(KeyA), nullptr);
}

TEST(ArchiveTests, ArchiveCustomVersionsFollowDirection)
{
	FCustomVersionRegistration RegisterA(KeyA, 3, TEXT("A"));
	FCustomVersionRegistration RegisterB(KeyB, 12, TEXT("B"));

	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	// A registered version is not enough: the writer reports -1 until UsingCustomVersion is called
	// for that key, which then picks up the registered 3.
	EXPECT_EQ(Writer.CustomVer(KeyA), -1);
	Writer.UsingCustomVersion(KeyA);
	EXPECT_EQ(Writer.CustomVer(KeyA), 3);
	EXPECT_EQ(Writer.CustomVer(KeyB), -1);
	{
		FScopedLogCapture Capture(true);
		Writer.UsingCustomVersion(KeyUnregistered);
		EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error), 1);
	}
	// Using an unregistered key logs one error and records nothing.
	EXPECT_EQ(Writer.CustomVer(KeyUnregistered), -1);
	FCustomVersionContainer Versions = Writer.GetCustomVersions();
	Versions.Serialize(Writer);

	// The reader gets the versions the data was written with, whatever is registered now.
	FMemoryReader Reader(Data);
	FCustomVersionContainer Loaded;
	Loaded.Serialize(Reader);
	EXPECT_FALSE(Reader.IsError());
	EXPECT_TRUE(Loaded == Versions);
	// Names are not stored; a loaded version takes the registered one.
	EXPECT_EQ(Loaded.GetFriendlyName(KeyA), FName(TEXT("A")));
	Reader.SetCustomVersions(Loaded);
	// On a loading archive this call does not add the registered 12. The data was written without
	// KeyB, so the answer must stay -1 for the loading code to see that.
	Reader.UsingCustomVersion(KeyB);
	EXPECT_EQ(Reader.CustomVer(KeyA), 3);
	EXPECT_EQ(Reader.CustomVer(KeyB), -1);
	Reader.SetCustomVersion(KeyA, 1, TEXT("A"));
	EXPECT_EQ(Reader.CustomVer(KeyA), 1);
	// Clears the archive's own versions; KeyA is still registered here, yet the reader no longer
	// reports it.
	Reader.ResetCustomVersions();
	EXPECT_EQ(Reader.CustomVer(KeyA), -1);
}

TEST(ArchiveTests, DevVersionsAreRegisteredAndListed)
{
	FScopedLogCapture Capture(true);
	{
		// A dev registration enters the ordinary version registry as well as the list that
		// DumpVersionsToLog prints.
		FDevVersionRegistration Dev(KeyB, 5, TEXT("Dev-Dialogue"));
		EXPECT_EQ(FCurrentCustomVersions::Get(KeyB)->Version, 5);
		FDevVersionRegistration::DumpVersionsToLog();
		EXPECT_TRUE(Capture.Contains(TEXT("Dev-Dialogue")));
	}
	EXPECT_FALSE(FCurrentCustomVersions::Get(KeyB).IsSet());
	// The capture still holds the first dump, so without clearing it the last check would find the
	// old line.
	Capture.Clear();
	FDevVersionRegistration::DumpVersionsToLog();
	EXPECT_FALSE(Capture.Contains(TEXT("Dev-Dialogue")));
}

TEST(ArchiveTests, StripDataFlagsFollowTheVersionGate)
{
	TArray<uint8> Data;
	{
		FMemoryWriter Writer(Data);
		// The two flag bytes are written general flags first, then class flags, giving 1 and 4.
		// The minimum version passed is 214, below the writer's default of 522, so they are
		// written.
		FStripDataFlags Saved(Writer, uint8(FStripDataFlags::Editor), uint8(0x04), VER_UE4_OLDEST_LOADABLE_PACKAGE);
		EXPECT_TRUE(Saved.IsEditorDataStripped());
		EXPECT_EQ(Data, Bytes({1, 4}));
	}
	{
		FMemoryReader Reader(Data);
		FStripDataFlags Loaded(Reader, 0, 485);
		EXPECT_TRUE(Loaded.IsEditorDataStripped());
		EXPECT_FALSE(Loaded.IsDataStrippedForServer());
		// With just the editor flag stored, the audio-visual query also answers true while the
		// server query answers false.
		EXPECT_TRUE(Loaded.IsAudioVisualDataStripped());
		// Class flags are tested bit by bit: the stored 4 matches 0x04 but not 0x01.
		EXPECT_TRUE(Loaded.IsClassDataStripped(0x04));
		EXPECT_FALSE(Loaded.IsClassDataStripped(0x01));
		EXPECT_EQ(Reader.Tell(), 2);
	}
	{
		// Data older than the gate has no flags: nothing is read and nothing counts as stripped.
		FMemoryReader Reader(Data);
		// 400 is below the gate of 485, so the two bytes stay unread although they are there.
		Reader.SetUE4Ver(400);
		FStripDataFlags Old(Reader, 0, 485);
		EXPECT_EQ(Reader.Tell(), 0);
		EXPECT_FALSE(Old.IsEditorDataStripped());
		EXPECT_FALSE(Old.IsClassDataStripped(0xff));
	}
	{
		TArray<uint8> Server;
		FMemoryWriter Writer(Server);
		FStructuredArchive Structured(Writer);
		// The slot form writes the same two bytes; nothing general is stripped here, so the first
		// is 0.
		FStripDataFlags Saved(Structured.Open(), 0x02);
		EXPECT_EQ(Server, Bytes({0, 2}));
	}
}

TEST(ArchiveTests, StructuredRecordForwardsToThePlainArchive)
{
	struct FRecordData
	{
		int32 Count = 0;
		FString Label;
		TArray<int32> Values;
		// One function serves both directions. When saving, Num goes out as the element count;
		// when loading, EnterArray overwrites it with the stored count.
		void Serialize(FStructuredArchive::FRecord Record)
		{
			Record << SA_VALUE(TEXT("Count"), Count) << SA_VALUE(TEXT("Label"), Label);
			int32 Num = Values.Num();
			FStructuredArchive::FArray Array = Record.EnterArray(SA_FIELD_NAME(TEXT("Values")), Num);
			// Must come before the loop, which reads into existing elements and would do nothing
			// on an empty array.
			if (Record.GetUnderlyingArchive().IsLoading()) { Values.SetNum(Num); }
			for (int32& Value : Values) { Array << Value; }
		}
	};

	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	FRecordData Saved{42, TEXT("Node"), {5, 6}};
	{
		FStructuredArchiveFromArchive Structured(Writer);
		FStructuredArchive::FRecord Record = Structured.GetSlot().EnterRecord();
		// The record forwards to the very same archive object, not to a copy or wrapper.
		EXPECT_EQ(&Record.GetUnderlyingArchive(), &Writer);
		Saved.Serialize(Record);
	}
	// Binary form: no names, exactly the plain archive's bytes.
	TArray<uint8> Plain;
	FMemoryWriter PlainWriter(Plain);
	PlainWriter << Saved.Count << Saved.Label << Saved.Values;
	// Both hold 25 bytes: 4 for Count, 4 + 5 for "Node" with its terminator, 4 for the element
	// count and 8 for the two values.
	EXPECT_EQ(Data, Plain);

	FMemoryReader Reader(Data);
	FStructuredArchive Structured(Reader);
	FRecordData Loaded;
	Loaded.Serialize(Structured.Open().EnterRecord());
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(Loaded.Count, 42);
	EXPECT_TRUE(SameText(Loaded.Label, TEXT("Node")));
	EXPECT_EQ(Loaded.Values, Saved.Values);

	// A negative element count reads as an empty array.
	const TArray<uint8> Bad = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
	FMemoryReader BadReader(Bad);
	FStructuredArchive BadStructured(BadReader);
	// Starts at 3, so the 0 checked below must have been set by EnterArray.
	int32 Num = 3;
	BadStructured.Open().EnterArray(Num);
	EXPECT_EQ(Num, 0);
	EXPECT_TRUE(BadReader.IsError());
}
