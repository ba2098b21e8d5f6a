/*
 * Gives each test a project directory of its own and undoes the process-wide changes afterwards.
 * SetUp remembers the project directory, the text format, the length of the message log and
 * whether dialogue asset kinds were known; TearDown puts the state back from these. In between, a
 * test writes files, runs dialogue code and counts the log entries added since SetUp.
 * CollectDifferences and CollectObjectDifferences call each other to walk two object graphs by
 * reflection, and an empty result list means the graphs are equal.
 */
#pragma once

// A temporary project root (Content/, Config/, Plugins/Quest/) for the dialogue text-file tests, with
// the settings' text format set per test, and helpers for files, reports and node comparison.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "AssetRegistry/AssetKindRegistry.h"
#include "Containers/StringConv.h"
#include "DlgAssetKind.h"
#include "DlgDialogue.h"
#include "DlgTestEnvironment.h"
#include "HAL/FileManager.h"
#include "Logging/MessageLog.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"
#include "ZevAvorevSettings.h"

inline std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }

class FDialogueTextFilesTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		StartDialogueTestEnvironment();
	}

	void SetUp() override
	{
		// The process id keeps test binaries that run side by side apart. A repeat inside one
		// process gets the same name again, so leftovers are removed before the folders are made.
		const std::string Unique = std::string("DialogueTextFilesTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
		ProjectRoot = std::filesystem::path(::testing::TempDir()) / Unique;
		std::filesystem::remove_all(ProjectRoot);
		std::filesystem::create_directories(ProjectRoot / "Content");
		std::filesystem::create_directories(ProjectRoot / "Config");
		std::filesystem::create_directories(ProjectRoot / "Plugins" / "Quest");
		PreviousProjectDir = FPaths::ProjectDir();
		FPaths::SetProjectDir(FString(ProjectRoot.string().c_str()));
		PreviousFormat = GetDefault<UZevAvorevSettings>()->DialogueTextFormat;
		// The log is shared by the whole process and is not cleared here, so the index of the next
		// entry marks where this test's reports begin.
		FirstReport = FMessageLogSink::Get().GetEntries().Num();
		bAssetKindsWereRegistered = FAssetKindRegistry::FindForFilename(TEXT("X.dlg.json")) != nullptr;
	}

	void TearDown() override
	{
		// Other suites scan content of their own and must not meet dialogue assets they did not ask for.
		if (!bAssetKindsWereRegistered)
		{
			UnregisterDialogueAssetKinds();
		}
		SetTextFormat(PreviousFormat);
		FPaths::SetProjectDir(PreviousProjectDir);
		std::filesystem::remove_all(ProjectRoot);
	}

	static void SetTextFormat(EDlgDialogueTextFormat Format)
	{
		// Changes the class default object, which the whole process reads. TearDown has to restore
		// it or the format would leak into the next test.
		GetMutableDefault<UZevAvorevSettings>()->DialogueTextFormat = Format;
	}

	// Under the temporary project root.
	FString ProjectPath(const TCHAR* Relative) const { return FPaths::ProjectDir() + Relative; }

	static bool Exists(const FString& Path) { return IFileManager::Get().FileExists(*Path); }

	static FString Read(const FString& Path)
	{
		FString Text;
		// The result is not checked, so a failed load shows only through the text that the caller
		// compares.
		FFileHelper::LoadFileToString(Text, *Path);
		return Text;
	}

	static void Write(const FString& Path, const FString& Text)
	{
		// A fatal assertion leaves Write alone; the calling test is marked as failed but runs on.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM)) << Utf8(Path);
	}

	// Dialogue reports since the test began, of that severity, whose text holds every part.
	int32 CountReports(EMessageSeverity::Type Severity, std::initializer_list<FString> Parts) const
	{
		int32 Count = 0;
		const TArray<FMessageLogEntry>& Entries = FMessageLogSink::Get().GetEntries();
		for (int32 Index = FirstReport; Index < Entries.Num(); Index++)
		{
			const FMessageLogEntry& Entry = Entries[Index];
			bool bMatches = Entry.LogName == FName(TEXT("Dialogue Plugin")) && Entry.Severity == Severity;
			for (const FString& Part : Parts)
			{
				// An empty list of parts matches on log name and severity alone.
				bMatches = bMatches && Entry.Text.Contains(Part, ESearchCase::CaseSensitive);
			}
			Count += bMatches ? 1 : 0;
		}
		return Count;
	}

	std::filesystem::path ProjectRoot;
	FString PreviousProjectDir;
	EDlgDialogueTextFormat PreviousFormat = EDlgDialogueTextFormat::None;
	int32 FirstReport = 0;
	bool bAssetKindsWereRegistered = false;
};

// The reflected members of A and B that differ, as "Path.Member"; objects are compared by class and
// then member by member, so that two copies of a graph compare equal.
inline void CollectDifferences(const UStruct* Struct, const void* A, const void* B, const FString& Path, TArray<FString>& OutDifferences, int32 Depth = 0);

inline void CollectObjectDifferences(const UObject* A, const UObject* B, const FString& Path, TArray<FString>& OutDifferences, int32 Depth)
{
	// Two null pointers are equal and add nothing. One null, or two different classes, gives a
	// single "(object)" entry, since there are no common members to walk.
	if (!A || !B || A->GetClass() != B->GetClass())
	{
		if (A != B)
		{
			OutDifferences.Add(Path + TEXT(" (object)"));
		}
		return;
	}
	// Depth grows here and nowhere else, so it counts nested objects, not members or array
	// elements.
	CollectDifferences(A->GetClass(), A, B, Path, OutDifferences, Depth + 1);
}

inline void CollectDifferences(const UStruct* Struct, const void* A, const void* B, const FString& Path, TArray<FString>& OutDifferences, int32 Depth)
{
	// Objects may refer back to each other, and this limit ends such a walk. It adds a difference,
	// so a graph that was not fully compared cannot pass as equal.
	if (Depth > 16)
	{
		OutDifferences.Add(Path + TEXT(" (too deep)"));
		return;
	}
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		const FProperty* Property = *It;
		// Transient members are not saved, so a copy that came through a file may differ in them.
		if (Property->HasAnyPropertyFlags(CPF_Transient))
		{
			continue;
		}
		const FString MemberPath = Path + TEXT(".") + Property->GetName();
		const void* ValueA = Property->ContainerPtrToValuePtr<void>(A);
		const void* ValueB = Property->ContainerPtrToValuePtr<void>(B);
		// Two copies of a graph hold different pointers, so object members are followed instead of
		// compared as values.
		if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			CollectObjectDifferences(ObjectProperty->GetObjectPropertyValue(ValueA), ObjectProperty->GetObjectPropertyValue(ValueB), MemberPath, OutDifferences, Depth);
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property); ArrayProperty && ArrayProperty->Inner->IsA<FObjectPropertyBase>())
		{
			FScriptArrayHelper ArrayA(ArrayProperty, ValueA);
			FScriptArrayHelper ArrayB(ArrayProperty, ValueB);
			// With different lengths the elements cannot be paired, so one entry stands for the
			// whole array.
			if (ArrayA.Num() != ArrayB.Num())
			{
				OutDifferences.Add(MemberPath + TEXT(" (size)"));
				continue;
			}
			const FObjectPropertyBase* Inner = CastField<FObjectPropertyBase>(ArrayProperty->Inner);
			for (int32 Index = 0; Index < ArrayA.Num(); Index++)
			{
				// The element at index 1 of a member Nodes under the path Shop is named
				// Shop.Nodes[1], and its own members follow after a dot.
				CollectObjectDifferences(Inner->GetObjectPropertyValue(ArrayA.GetRawPtr(Index)), Inner->GetObjectPropertyValue(ArrayB.GetRawPtr(Index)),
					FString::Printf(TEXT("%s[%d]"), *MemberPath, Index), OutDifferences, Depth);
			}
		}
		else if (!Property->Identical(ValueA, ValueB))
		{
			// Other values, among them structs, maps and arrays of plain values, are compared as a
			// whole; the entry names the outer member, not the part inside it that differs.
			OutDifferences.Add(MemberPath);
		}
	}
}
