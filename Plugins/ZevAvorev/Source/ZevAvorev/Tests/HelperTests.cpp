/*
 * Pins the answers of the static FDlgHelper functions: judging and gathering classes, grouping
 * participants by reported name, sorting names, comparing sets, and turning enum values and
 * objects into text. Script classes are made while a test runs by MakeScriptParticipant, whose
 * function body answers through HelperTestParm, and are passed to the helper beside the native
 * UHelperTestParticipant. The base fixture puts a new engine in GEngine before a test and collects
 * garbage after it. Names and strings are compared as UTF-8 text through Utf8 and Joined, so a
 * failed check prints readable words.
 */
#include <gtest/gtest.h>

#include <string>

#include "Containers/StringConv.h"
#include "DlgDialogueParticipant.h"
#include "DlgHelper.h"
#include "HelperTestTypes.h"
#include "Misc/Guid.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/ScriptClassBuilder.h"

namespace
{
	std::string Utf8(const FString& S) { return StringConv::FStringToUTF8(S); }

	// Keeps the order of the array, so a whole sorted result can be checked against one string
	// such as "Alpha, alpha_2". An empty array gives an empty string.
	std::string Joined(const TArray<FName>& Names)
	{
		FString Result;
		for (const FName& Name : Names)
		{
			if (!Result.IsEmpty()) { Result += TEXT(", "); }
			Result += Name.ToString();
		}
		return Utf8(Result);
	}

	TArray<FName> Names(std::initializer_list<const TCHAR*> Texts)
	{
		TArray<FName> Result;
		for (const TCHAR* Text : Texts) { Result.Add(FName(Text)); }
		return Result;
	}

	class HelperTests : public FHelperEngineTest
	{
	protected:
		// A script participant class (a generated class unless bPlainClass) reporting ParticipantName,
		// or the interface's default (None) when ParticipantName is null.
		static UClass* MakeScriptParticipant(const TCHAR* ClassName, const TCHAR* ParticipantName, UClass* SuperClass = UObject::StaticClass(), bool bPlainClass = false)
		{
			// The package takes the class's name, so classes with different names never share one.
			// The last argument is the class of the class: UBlueprintGeneratedClass makes the
			// result count as a script class when classes are gathered, and null makes it a plain
			// one.
			FScriptClassBuilder Builder(CreatePackage(*FString::Printf(TEXT("/Game/Tests/%s"), ClassName)), ClassName, SuperClass,
				bPlainClass ? nullptr : UBlueprintGeneratedClass::StaticClass());
			// A super class such as UHelperTestParticipant already brings the interface along, so
			// it is declared here only where the super class lacks it.
			if (!SuperClass->ImplementsInterface(UDlgDialogueParticipant::StaticClass()))
			{
				Builder.Implements(UDlgDialogueParticipant::StaticClass());
			}
			if (ParticipantName)
			{
				// The lambda can run after this method has returned, so it captures an FName by
				// value and not the caller's text pointer.
				const FName Name(ParticipantName);
				Builder.AddFunction(TEXT("GetParticipantName"), [Name](UObject*, void* Parms)
				{
					// The body gets a raw parameter block. The return value is found in it as the
					// property "ReturnValue" of the interface's own function, so the layout is not
					// repeated here.
					HelperTestParm<FName>(UDlgDialogueParticipant::StaticClass(), TEXT("GetParticipantName"), TEXT("ReturnValue"), Parms) = Name;
				});
			}
			return Builder.Build();
		}
	};
}

TEST_F(HelperTests, IgnoredClassesAreNullOrCarryTheSkeletonOrReinstancePrefixInAnyCase)
{
	EXPECT_TRUE(FDlgHelper::IsClassIgnored(nullptr));
	struct FCase { const TCHAR* Name; bool bIgnored; };
	// The prefix counts with its underscore and at the start of the name: "skel_Foo" is ignored,
	// while "SKELGuard_C" has no underscore and "MySKEL_Class" has the prefix in the middle.
	const FCase Cases[] = {
		{TEXT("SKEL_Guard_C"), true},
		{TEXT("skel_Foo"), true},
		{TEXT("REINST_Guard_C"), true},
		{TEXT("Reinst_Bar"), true},
		{TEXT("MySKEL_Class"), false},
		{TEXT("SKELGuard_C"), false},
		{TEXT("Guard_C"), false},
	};
	for (const FCase& Case : Cases)
	{
		FScriptClassBuilder Builder(CreatePackage(TEXT("/Game/Tests/Ignored")), Case.Name, UObject::StaticClass());
		EXPECT_EQ(FDlgHelper::IsClassIgnored(Builder.Build()), Case.bIgnored) << Utf8(Case.Name);
	}
	EXPECT_FALSE(FDlgHelper::IsClassIgnored(UHelperTestParticipant::StaticClass()));
}

TEST_F(HelperTests, InstanceClassAndBlueprintAssetGetTheSameAnswer)
{
	// Derives from the native participant, so the interface and the child-of answers have to be
	// found through the super class.
	UClass* ScriptClass = MakeScriptParticipant(TEXT("BP_Triple_C"), TEXT("Triple"), UHelperTestParticipant::StaticClass());
	UPackage* Package = ScriptClass->GetOuter()->GetPackage();
	UBlueprint* Asset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), TEXT("BP_Triple"));
	// This link is what lets the asset stand for its class; EmptyAsset below goes without it.
	Asset->GeneratedClass = ScriptClass;
	UObject* Instance = NewObject<UObject>(GetTransientPackage(), ScriptClass);
	UBlueprint* EmptyAsset = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), TEXT("BP_Empty"));

	const UClass* Participant = UDlgDialogueParticipant::StaticClass();
	const UClass* Unused = UHelperTestUnusedInterface::StaticClass();
	// The casts give the braced list one element type; with three different pointer types it would
	// not compile.
	for (const UObject* Object : {static_cast<const UObject*>(Instance), static_cast<const UObject*>(ScriptClass), static_cast<const UObject*>(Asset)})
	{
		SCOPED_TRACE(Utf8(Object->GetName()));
		EXPECT_TRUE(FDlgHelper::IsObjectAChildOf(Object, UHelperTestParticipant::StaticClass()));
		EXPECT_TRUE(FDlgHelper::IsObjectAChildOf(Object, ScriptClass));
		// The asset is a UBlueprint and the class is a UClass as C++ objects, yet both are judged
		// as the class they stand for, so these two answers are false for all three.
		EXPECT_FALSE(FDlgHelper::IsObjectAChildOf(Object, UBlueprint::StaticClass()));
		EXPECT_FALSE(FDlgHelper::IsObjectAChildOf(Object, UClass::StaticClass()));
		EXPECT_TRUE(FDlgHelper::IsObjectImplementingInterface(Object, Participant));
		EXPECT_FALSE(FDlgHelper::IsObjectImplementingInterface(Object, Unused));
	}

	// An asset without a generated class is judged as the asset it is.
	EXPECT_TRUE(FDlgHelper::IsObjectAChildOf(EmptyAsset, UBlueprint::StaticClass()));
	EXPECT_FALSE(FDlgHelper::IsObjectAChildOf(EmptyAsset, UHelperTestParticipant::StaticClass()));
	EXPECT_FALSE(FDlgHelper::IsObjectImplementingInterface(EmptyAsset, Participant));

	// A null object or a null class is an ordinary question with the answer false, in both
	// functions and on either side.
	EXPECT_FALSE(FDlgHelper::IsObjectAChildOf(nullptr, UObject::StaticClass()));
	EXPECT_FALSE(FDlgHelper::IsObjectAChildOf(Instance, nullptr));
	EXPECT_FALSE(FDlgHelper::IsObjectImplementingInterface(nullptr, Participant));
	EXPECT_FALSE(FDlgHelper::IsObjectImplementingInterface(Instance, nullptr));
}

TEST_F(HelperTests, GatheredClassesAreSplitIntoNativeAndScriptAndSkipSkeletons)
{
	// These three report the same name and implement the same interface. They differ in the prefix
	// of the class name, so the prefix alone explains why two of them are missing from the
	// results.
	UClass* Script = MakeScriptParticipant(TEXT("BP_Gathered_C"), TEXT("Gathered"));
	UClass* Skeleton = MakeScriptParticipant(TEXT("SKEL_BP_Gathered_C"), TEXT("Gathered"));
	UClass* Reinstanced = MakeScriptParticipant(TEXT("REINST_BP_Gathered_C"), TEXT("Gathered"));
	// A script-made class that is not a generated class counts as native.
	UClass* Plain = MakeScriptParticipant(TEXT("Plain_Gathered_C"), TEXT("Gathered"), UObject::StaticClass(), true);

	// Native starts with an entry to show that the helper appends to the caller's arrays and does
	// not reset them.
	UClass* Earlier = UObject::StaticClass();
	TArray<UClass*> Native = {Earlier};
	TArray<UClass*> Blueprint;
	EXPECT_TRUE(FDlgHelper::GetAllClassesImplementingInterface(UDlgDialogueParticipant::StaticClass(), Native, Blueprint));
	// Earlier, the native participant and Plain make three. It is a lower bound because other
	// loaded classes may implement the interface too, and it is asserted because Native[0] is read
	// next.
	ASSERT_GE(Native.Num(), 3);
	EXPECT_EQ(Native[0], Earlier);
	EXPECT_TRUE(Native.Contains(UHelperTestParticipant::StaticClass()));
	EXPECT_TRUE(Native.Contains(Plain));
	EXPECT_FALSE(Native.Contains(Script));
	EXPECT_TRUE(Blueprint.Contains(Script));
	EXPECT_FALSE(Blueprint.Contains(UHelperTestParticipant::StaticClass()));
	for (UClass* Class : {Skeleton, Reinstanced})
	{
		EXPECT_FALSE(Native.Contains(Class));
		EXPECT_FALSE(Blueprint.Contains(Class));
	}
	// The interface class itself is no implementer.
	EXPECT_FALSE(Native.Contains(UDlgDialogueParticipant::StaticClass()));

	// The return value tells whether an implementer was found: with none, the answer is false and
	// both arrays stay empty.
	TArray<UClass*> NoNative;
	TArray<UClass*> NoBlueprint;
	EXPECT_FALSE(FDlgHelper::GetAllClassesImplementingInterface(UHelperTestUnusedInterface::StaticClass(), NoNative, NoBlueprint));
	EXPECT_EQ(NoNative.Num(), 0);
	EXPECT_EQ(NoBlueprint.Num(), 0);
}

TEST_F(HelperTests, ParticipantClassesAreGroupedByTheNameTheirDefaultObjectsReport)
{
	UClass* ScriptGuard = MakeScriptParticipant(TEXT("BP_SecondGuard_C"), TEXT("Guard"));
	UClass* Merchant = MakeScriptParticipant(TEXT("BP_Merchant_C"), TEXT("Merchant"));
	UClass* Nameless = MakeScriptParticipant(TEXT("BP_Nameless_C"), nullptr);
	// Null, UObject (no participant) and the interface class have to be dropped. The four classes
	// left report three names: Guard twice, Merchant once and None once.
	const TArray<UClass*> Classes = {ScriptGuard, nullptr, UObject::StaticClass(), UDlgDialogueParticipant::StaticClass(), Merchant, UHelperTestParticipant::StaticClass(), Nameless};

	const TMap<FName, TArray<FDlgClassAndObject>> Map = FDlgHelper::ConvertDialogueParticipantsClassesIntoMap(Classes);
	EXPECT_EQ(Map.Num(), 3);
	const TArray<FDlgClassAndObject>* Guards = Map.Find(FName(TEXT("Guard")));
	// Asserted, since the lines below dereference the pointer and index two entries.
	ASSERT_NE(Guards, nullptr);
	ASSERT_EQ(Guards->Num(), 2);
	// Input order, each with its class default object.
	EXPECT_EQ((*Guards)[0].Class, ScriptGuard);
	EXPECT_EQ((*Guards)[0].Object, ScriptGuard->GetDefaultObject());
	EXPECT_EQ((*Guards)[1].Class, UHelperTestParticipant::StaticClass());
	EXPECT_EQ((*Guards)[1].Object, UHelperTestParticipant::StaticClass()->GetDefaultObject());
	ASSERT_NE(Map.Find(FName(TEXT("Merchant"))), nullptr);
	EXPECT_EQ((*Map.Find(FName(TEXT("Merchant"))))[0].Class, Merchant);
	// A class reporting no name is keyed under None.
	ASSERT_NE(Map.Find(NAME_None), nullptr);
	EXPECT_EQ((*Map.Find(NAME_None))[0].Class, Nameless);

	EXPECT_EQ(FDlgHelper::ConvertDialogueParticipantsClassesIntoMap({}).Num(), 0);
}

TEST_F(HelperTests, NamesSortByTextWithoutCaseThenByNumberSuffix)
{
	// Compared as plain text, "alpha_10" would come before "alpha_2" because '1' is less than '2'.
	// The suffix is compared as a number, so 2 precedes 10, and "Alpha" without a suffix comes
	// before both.
	TArray<FName> Sorted = Names({TEXT("b"), TEXT("alpha_10"), TEXT("Alpha"), TEXT("alpha_2")});
	FDlgHelper::SortDefault(Sorted);
	EXPECT_EQ(Joined(Sorted), "Alpha, alpha_2, alpha_10, b");

	TArray<FName> Empty;
	FDlgHelper::SortDefault(Empty);
	EXPECT_EQ(Empty.Num(), 0);
	TArray<FName> One = Names({TEXT("Zed")});
	FDlgHelper::SortDefault(One);
	EXPECT_EQ(Joined(One), "Zed");

	// What the array held stays first and unsorted; the set's names follow sorted, duplicates kept.
	TArray<FName> Appended = Names({TEXT("zulu"), TEXT("Bravo")});
	// "zulu" is in the array and in the set, so it appears twice in the result: two names held
	// before plus three appended make five.
	const TSet<FName> Set = {FName(TEXT("charlie")), FName(TEXT("Alpha")), FName(TEXT("zulu"))};
	FDlgHelper::AppendSortedSetToArray(Set, Appended);
	EXPECT_EQ(Joined(Appended), "zulu, Bravo, Alpha, charlie, zulu");
	// An empty set appends nothing, so the count stays at five.
	FDlgHelper::AppendSortedSetToArray(TSet<FName>(), Appended);
	EXPECT_EQ(Appended.Num(), 5);
}

TEST_F(HelperTests, SetsAreEqualWhenTheyHoldTheSameElements)
{
	EXPECT_TRUE(FDlgHelper::IsSetEqual(TSet<int32>(), TSet<int32>()));
	EXPECT_TRUE(FDlgHelper::IsSetEqual(TSet<int32>{1, 2}, TSet<int32>{2, 1}));
	// Same size with one different element, so comparing counts is not enough. The next two lines
	// put the larger set on either side, because a test of containment in one direction would
	// accept a subset.
	EXPECT_FALSE(FDlgHelper::IsSetEqual(TSet<int32>{1, 2}, TSet<int32>{2, 3}));
	EXPECT_FALSE(FDlgHelper::IsSetEqual(TSet<int32>{1, 2}, TSet<int32>{1, 2, 3}));
	EXPECT_FALSE(FDlgHelper::IsSetEqual(TSet<int32>{1, 2, 3}, TSet<int32>{1, 2}));
	EXPECT_FALSE(FDlgHelper::IsSetEqual(TSet<int32>(), TSet<int32>{0}));

	const FGuid First = FGuid::NewGuid();
	const FGuid Second = FGuid::NewGuid();
	EXPECT_TRUE(FDlgHelper::IsSetEqual(TSet<FGuid>{First, Second}, TSet<FGuid>{Second, First}));
	EXPECT_FALSE(FDlgHelper::IsSetEqual(TSet<FGuid>{First}, TSet<FGuid>{Second}));
}

TEST_F(HelperTests, EnumValuesBecomeTheirEnumeratorNames)
{
	// Text is what the helper must write whether or not it finds the enumerator. For value 1,
	// bFullName decides between "ModifyInt" and "EHelperTestEventType::ModifyInt".
	struct FCase { const TCHAR* EnumName; int32 Value; bool bFullName; bool bFound; const char* Text; };
	const FCase Cases[] = {
		{TEXT("EHelperTestEventType"), 1, false, true, "ModifyInt"},
		{TEXT("EHelperTestEventType"), 1, true, true, "EHelperTestEventType::ModifyInt"},
		{TEXT("EHelperTestEventType"), 0, false, true, "Event"},
		{TEXT("EHelperTestEventType"), 2, true, true, "EHelperTestEventType::ModifyFloat"},
		{TEXT("EDoesNotExist"), 1, false, false, "INVALID EnumName = `EDoesNotExist`"},
		// A corrupted value never reads past the enumerators, nor yields the hidden max entry.
		{TEXT("EHelperTestEventType"), 3, false, false, "INVALID EnumValue = 3"},
		{TEXT("EHelperTestEventType"), 200, true, false, "INVALID EnumValue = 200"},
	};
	for (const FCase& Case : Cases)
	{
		// No case expects this word, so it would show up if a failing conversion left the output
		// alone instead of writing its INVALID text.
		FString Text = TEXT("unchanged");
		// The cast is well defined even for 200: the enumeration has uint8 as its fixed underlying
		// type, so values without an enumerator can be held.
		EXPECT_EQ(FDlgHelper::ConvertEnumToString(Case.EnumName, static_cast<EHelperTestEventType>(Case.Value), Case.bFullName, Text), Case.bFound);
		EXPECT_EQ(Utf8(Text), Case.Text);
	}
	// The name must be an enum's, not another object's.
	FString Text;
	EXPECT_FALSE(FDlgHelper::ConvertEnumToString(TEXT("HelperTestParticipant"), EHelperTestEventType::Event, false, Text));
}

TEST_F(HelperTests, ClassNameOfValidObjectsOnly)
{
	UObject* Object = NewObject<UHelperTestParticipant>(GetTransientPackage());
	EXPECT_EQ(Utf8(FDlgHelper::GetClassNameFromObject(Object)), "HelperTestParticipant");
	EXPECT_EQ(Utf8(FDlgHelper::GetClassNameFromObject(nullptr)), "INVALID CLASS");
	// The pointer is still not null after this, so the answer has to come from the object's
	// validity and not from a null check.
	Object->MarkPendingKill();
	EXPECT_EQ(Utf8(FDlgHelper::GetClassNameFromObject(Object)), "INVALID CLASS");
}
