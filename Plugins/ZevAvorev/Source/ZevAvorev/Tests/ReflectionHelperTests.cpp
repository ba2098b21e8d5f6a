/*
 * Checks reading, writing and modifying an object's fields by name through FVXReflectionHelper,
 * whose template arguments give the property kind and the C++ value type. The fixture makes a new
 * object for each test. Most checks compare the helper with direct access to the C++ members, so
 * that an error in reading cannot hide one in writing. A variable that exists only in a script
 * class has no such member and is read back through the helper.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DlgTestEnvironment.h"
#include "Modules/ModuleManager.h"
#include "ReflectionHelperTestTypes.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "VXReflectionHelper.h"


namespace
{
	using FHelper = FVXReflectionHelper;

	// These wrappers fix the matching pair of property kind and value type for each getter, so the
	// tests name only the field.
	int32 GetInt(const UObject* O, const TCHAR* Name) { return FHelper::GetVariable<FIntProperty, int32>(O, FName(Name)); }
	float GetFloat(const UObject* O, const TCHAR* Name) { return FHelper::GetVariable<FFloatProperty, float>(O, FName(Name)); }
	bool GetBool(const UObject* O, const TCHAR* Name) { return FHelper::GetVariable<FBoolProperty, bool>(O, FName(Name)); }
	FName GetName(const UObject* O, const TCHAR* Name) { return FHelper::GetVariable<FNameProperty, FName>(O, FName(Name)); }
	// FText has no equality operator, so texts are compared as strings.
	FString GetText(const UObject* O, const TCHAR* Name) { return FHelper::GetVariable<FTextProperty, FText>(O, FName(Name)).ToString(); }

	class ReflectionHelperTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
		}

		void SetUp() override
		{
			// A new object for each test keeps changes made by one test out of the next.
			Object = NewObject<UReflectionHelperTestObject>(GetTransientPackage());
			// Title has no default in its class, so it is given a text that differs from the empty
			// fallback.
			Object->Title = FText::FromString(TEXT("Captain"));
		}

		UReflectionHelperTestObject* Object = nullptr;
	};
}

TEST_F(ReflectionHelperTests, GetFindsOwnAndInheritedFieldsIgnoringCase)
{
	EXPECT_EQ(GetInt(Object, TEXT("Gold")), 7);
	// FName comparison ignores case, so "gold" finds Gold.
	EXPECT_EQ(GetInt(Object, TEXT("gold")), 7);
	EXPECT_EQ(GetInt(Object, TEXT("InheritedCount")), 11);
	EXPECT_EQ(GetFloat(Object, TEXT("SPEED")), 1.5f);
	EXPECT_TRUE(GetBool(Object, TEXT("bFlagB")));
	// bFlagA shares its byte with bFlagB, which is 1. Reading the whole byte instead of the one
	// bit would give true here.
	EXPECT_FALSE(GetBool(Object, TEXT("bFlagA")));
	EXPECT_EQ(GetName(Object, TEXT("mood")), FName(TEXT("Calm")));
	EXPECT_EQ(GetText(Object, TEXT("Title")), FString(TEXT("Captain")));
}

// A field of another kind, or one of a near kind (int64, byte, double), never answers.
TEST_F(ReflectionHelperTests, OnlyTheExactPropertyKindMatches)
{
	// The stored integer 7 is neither converted nor reinterpreted; the mismatch gives the zero
	// value of the requested type.
	EXPECT_EQ(GetFloat(Object, TEXT("Gold")), 0.0f);
	EXPECT_EQ(GetInt(Object, TEXT("Speed")), 0);
	EXPECT_EQ(GetInt(Object, TEXT("BigGold")), 0);
	EXPECT_EQ(GetInt(Object, TEXT("SmallGold")), 0);
	EXPECT_EQ(GetFloat(Object, TEXT("PreciseSpeed")), 0.0f);
	EXPECT_EQ(GetName(Object, TEXT("Title")), NAME_None);
	EXPECT_EQ(GetText(Object, TEXT("Mood")), FString());
	// An absent name gives the same result as a field of the wrong kind, so a caller cannot tell
	// the two apart.
	EXPECT_EQ(GetInt(Object, TEXT("Missing")), 0);

	// Writes must be ignored on a mismatch too. Storing the bits of 9.f in Gold would turn it into
	// 1091567616.
	FHelper::SetVariable<FFloatProperty, float>(Object, TEXT("Gold"), 9.f);
	FHelper::ModifyVariable<FIntProperty, int32>(Object, TEXT("BigGold"), 1, true);
	FHelper::ModifyVariable<FFloatProperty, float>(Object, TEXT("PreciseSpeed"), 1.f, true);
	EXPECT_EQ(Object->Gold, 7);
	EXPECT_EQ(Object->BigGold, 100);
	EXPECT_EQ(Object->PreciseSpeed, 2.0);
}

TEST_F(ReflectionHelperTests, ModifyAddsWithDeltaAndSetsWithout)
{
	const struct
	{
		int32 Start;
		int32 Value;
		bool bDelta;
		int32 Expected;
	} IntCases[] = {
		{7, 3, true, 10},
		{7, -10, true, -3},
		{7, 3, false, 3},
		// Wraps as a 32-bit two's-complement addition.
		{std::numeric_limits<int32>::max(), 1, true, std::numeric_limits<int32>::min()},
		{std::numeric_limits<int32>::min(), -1, true, std::numeric_limits<int32>::max()},
	};
	for (const auto& Case : IntCases)
	{
		// Each case starts from its own value, so the order of the cases does not matter.
		Object->Gold = Case.Start;
		FHelper::ModifyVariable<FIntProperty, int32>(Object, TEXT("gold"), Case.Value, Case.bDelta);
		EXPECT_EQ(Object->Gold, Case.Expected) << Case.Start << " " << Case.Value << " " << Case.bDelta;
	}

	FHelper::ModifyVariable<FFloatProperty, float>(Object, TEXT("Speed"), 0.25f, true);
	// 1.5, 0.25 and 1.75 have exact binary forms, so the sum can be compared with ==.
	EXPECT_EQ(Object->Speed, 1.75f);
	FHelper::ModifyVariable<FFloatProperty, float>(Object, TEXT("Speed"), -4.f, false);
	EXPECT_EQ(Object->Speed, -4.f);

	FHelper::ModifyVariable<FIntProperty, int32>(Object, TEXT("InheritedCount"), 1, true);
	EXPECT_EQ(Object->InheritedCount, 12);
}

TEST_F(ReflectionHelperTests, SetWritesEveryKind)
{
	FHelper::SetVariable<FIntProperty, int32>(Object, TEXT("Gold"), -2);
	FHelper::SetVariable<FFloatProperty, float>(Object, TEXT("Speed"), 3.f);
	FHelper::SetVariable<FBoolProperty, bool>(Object, TEXT("bPlain"), true);
	FHelper::SetVariable<FNameProperty, FName>(Object, TEXT("Mood"), TEXT("Angry"));
	FText NewTitle = FText::FromString(TEXT("Admiral"));
	FHelper::SetVariable<FTextProperty, FText>(Object, TEXT("title"), NewTitle);
	// Reassigning the local after the call shows that the field keeps its own value and does not
	// follow the caller's variable.
	NewTitle = FText::FromString(TEXT("Changed later"));

	EXPECT_EQ(Object->Gold, -2);
	EXPECT_EQ(Object->Speed, 3.f);
	// Looks at the raw byte: a true bool must be stored as exactly 1, not just as some nonzero
	// value.
	EXPECT_EQ(reinterpret_cast<const uint8&>(Object->bPlain), 1);
	EXPECT_EQ(Object->Mood, FName(TEXT("Angry")));
	EXPECT_EQ(Object->Title.ToString(), FString(TEXT("Admiral")));
}

TEST_F(ReflectionHelperTests, BitFieldBoolChangesOnlyItsOwnBit)
{
	// In the order A, B, C the flags go from 0 1 0 to 0 1 1 when C is set, then to 0 0 1 when B is
	// cleared. Both directions are tried because a write to the whole byte would disturb the
	// neighbours.
	Object->bFlagA = 0;
	Object->bFlagB = 1;
	Object->bFlagC = 0;
	FHelper::SetVariable<FBoolProperty, bool>(Object, TEXT("bFlagC"), true);
	EXPECT_EQ(Object->bFlagA, 0);
	EXPECT_EQ(Object->bFlagB, 1);
	EXPECT_EQ(Object->bFlagC, 1);
	FHelper::SetVariable<FBoolProperty, bool>(Object, TEXT("bFlagB"), false);
	EXPECT_EQ(Object->bFlagA, 0);
	EXPECT_EQ(Object->bFlagB, 0);
	EXPECT_EQ(Object->bFlagC, 1);
	EXPECT_TRUE(GetBool(Object, TEXT("bFlagC")));
	EXPECT_FALSE(GetBool(Object, TEXT("bFlagB")));
}

TEST_F(ReflectionHelperTests, NullAndPendingKillObjectsGiveDefaultsAndStayUnchanged)
{
	UReflectionHelperTestObject* Dying = NewObject<UReflectionHelperTestObject>(GetTransientPackage());
	Dying->MarkPendingKill();
	// The cast gives both list elements the same pointer type, which the braced list needs for its
	// type to be deduced.
	for (UReflectionHelperTestObject* Target : {static_cast<UReflectionHelperTestObject*>(nullptr), Dying})
	{
		EXPECT_EQ(GetInt(Target, TEXT("Gold")), 0);
		EXPECT_EQ(GetFloat(Target, TEXT("Speed")), 0.0f);
		EXPECT_FALSE(GetBool(Target, TEXT("bFlagB")));
		EXPECT_EQ(GetName(Target, TEXT("Mood")), NAME_None);
		EXPECT_EQ(GetText(Target, TEXT("Title")), FString());
		FHelper::SetVariable<FIntProperty, int32>(Target, TEXT("Gold"), 1);
		FHelper::SetVariable<FNameProperty, FName>(Target, TEXT("Mood"), TEXT("Angry"));
		FHelper::ModifyVariable<FIntProperty, int32>(Target, TEXT("Gold"), 1, true);
		FHelper::ModifyVariable<FFloatProperty, float>(Target, TEXT("Speed"), 1.f, false);
	}
	// The values are still those the class starts with, so none of the writes in the loop reached
	// the object.
	EXPECT_EQ(Dying->Gold, 7);
	EXPECT_EQ(Dying->Speed, 1.5f);
	EXPECT_EQ(Dying->Mood, FName(TEXT("Calm")));
}

TEST_F(ReflectionHelperTests, ScriptVariablesAreFoundLikeNativeOnes)
{
	// Built once per process and then reused, so a repeated run does not create the package and
	// class again.
	static UClass* ScriptClass = nullptr;
	if (!ScriptClass)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_ReflectionHelperTest"));
		// Rooted, like the class below, because a static pointer does not keep an object alive
		// through garbage collection.
		Package->AddToRoot();
		FScriptClassBuilder Builder(Package, TEXT("BP_ReflectionHelperTest_C"), UReflectionHelperTestObject::StaticClass());
		Builder.AddVariable<int32>(TEXT("Silver"), 4);
		ScriptClass = Builder.Build();
		ScriptClass->AddToRoot();
	}
	UObject* Script = NewObject<UObject>(GetTransientPackage(), ScriptClass);
	EXPECT_EQ(GetInt(Script, TEXT("silver")), 4);
	// Gold comes from the native parent, so lookup has to go beyond the variables that the script
	// class adds.
	EXPECT_EQ(GetInt(Script, TEXT("Gold")), 7);
	FHelper::ModifyVariable<FIntProperty, int32>(Script, TEXT("Silver"), 2, true);
	// The default 4 plus the delta 2.
	EXPECT_EQ(GetInt(Script, TEXT("Silver")), 6);
}
