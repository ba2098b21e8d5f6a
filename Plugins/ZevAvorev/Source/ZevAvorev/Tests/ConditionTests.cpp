/*
 * Exercises FDlgCondition from its reflected layout and equality up to whole arrays evaluated
 * against running contexts and dialogue graphs. A typical case makes a condition, registers
 * participants in a context from NewContext, and compares Evaluate's result and the captured log
 * with what is expected. Participants hold two sets of values, interface answers in a side table
 * and reflected fields, so a wrong source shows up as a wrong result. The side table and
 * FDlgMemory are global, and SetUp empties both before each test. The script participant class is
 * built once and then shared by the suite.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DlgTestEnvironment.h"
#include "ConditionTestTypes.h"
#include "Containers/StringConv.h"
#include "DlgCondition.h"
#include "DlgContext.h"
#include "DlgDialogue.h"
#include "DlgMemory.h"
#include "DlgTestBuilder.h"
#include "Math/NumericLimits.h"
#include "Logging/DlgLogger.h"
#include "Misc/OutputDeviceCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "VXReflectionHelper.h"

namespace
{
	using EType = EDlgConditionType;
	using EOp = EDlgOperation;
	using ECompare = EDlgCompare;

	// Contexts in these tests register participants under Hero and Shop. Nobody is never
	// registered, so a condition naming it has no participant object to ask.
	const FName Hero(TEXT("Hero"));
	const FName Shop(TEXT("Shop"));
	const FName Nobody(TEXT("Nobody"));

	// Native is the compiled UConditionTestParticipant, Script the class that SetUpTestSuite
	// builds. Running a case for both covers answers from C++ overrides as well as from functions
	// that receive a raw parameter block.
	enum class EParticipantKind { Native, Script };
	const TCHAR* KindName(EParticipantKind Kind) { return Kind == EParticipantKind::Native ? TEXT("native") : TEXT("script"); }

	// The converted buffer lives only until the end of the full expression, so it is copied into a
	// std::string here instead of handing out the pointer.
	std::string Utf8(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }

	// Gives typed access to one argument or the return value inside the raw parameter block of an
	// interface function. T must be the C++ type of that parameter, because the address found is
	// simply treated as a T.
	template <typename T>
	T& Parm(const TCHAR* Event, void* Parms, const TCHAR* Name)
	{
		// The layout comes from the interface's own declaration of the function, so the script
		// handlers need no hard-coded offsets. A misspelt function or parameter name stops at the
		// checks below.
		const UFunction* Signature = UDlgDialogueParticipant::StaticClass()->FindFunctionByName(FName(Event));
		check(Signature);
		FProperty* Property = Signature->FindPropertyByName(FName(Name));
		check(Property);
		return *Property->ContainerPtrToValuePtr<T>(Parms);
	}

	// These setters write the reflected field or script variable by name and leave the side table
	// alone. Use Answers to change what the interface returns; a case that mixes up the two
	// changes the wrong source.
	void SetInt(UObject* Object, const TCHAR* Name, int32 Value) { FVXReflectionHelper::SetVariable<FIntProperty, int32>(Object, Name, Value); }
	void SetFloat(UObject* Object, const TCHAR* Name, float Value) { FVXReflectionHelper::SetVariable<FFloatProperty, float>(Object, Name, Value); }
	void SetBool(UObject* Object, const TCHAR* Name, bool bValue) { FVXReflectionHelper::SetVariable<FBoolProperty, bool>(Object, Name, bValue); }
	void SetName(UObject* Object, const TCHAR* Name, FName Value) { FVXReflectionHelper::SetVariable<FNameProperty, FName>(Object, Name, Value); }
	// Creates an empty entry on first use, which answers 0, false, None and "condition not met".
	// The map can move its entries when it grows, so finish with one returned reference before
	// asking for a participant that has no entry yet.
	FConditionTestAnswers& Answers(const UObject* Participant) { return FConditionTestAnswers::Of(Participant); }

	// Edge conditions have no fallback participant; enter conditions pass the node's owner.
	bool Evaluate(const UDlgContext& Context, const TArray<FDlgCondition>& Conditions, FName FallbackParticipantName = NAME_None)
	{
		// Single conditions go through the array path too. With the default strong strength, an
		// array of one gives exactly the result of its condition, so tests can read the answer
		// directly.
		return FDlgCondition::EvaluateArray(Context, Conditions, FallbackParticipantName);
	}

	// Everything not set here keeps the record's default: strong, Equal, ToConst and bBoolValue
	// true. An IntCall made this way therefore asks whether the participant's value equals 0 until
	// a test sets IntValue.
	FDlgCondition MakeCondition(EType Type, FName ParticipantName = Hero)
	{
		FDlgCondition Condition;
		Condition.ConditionType = Type;
		Condition.ParticipantName = ParticipantName;
		return Condition;
	}

	class ConditionTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			StartDialogueTestEnvironment();
			// The class pointer is static and survives the suite, while gtest runs the suite
			// set-up again when tests are repeated in one process. Returning early avoids building
			// a second class with the same name in the same package.
			if (ScriptClass)
			{
				return;
			}

			// The script participant answers from the same side table as the native one, and has
			// script variables of the same names as the native fields.
			UPackage* Package = CreatePackage(TEXT("/Game/Tests/ConditionParticipants"));
			FScriptClassBuilder Builder(Package, TEXT("BP_ConditionParticipant_C"), UObject::StaticClass());
			// Without the interface the script object would not count as a dialogue participant.
			// The functions added below must carry the interface's function names, since both the
			// call and the lookup in Parm go by name.
			Builder.Implements(UDlgDialogueParticipant::StaticClass());
			Builder.AddVariable<int32>(TEXT("Gold"), 0).AddVariable<float>(TEXT("Ratio"), 0.0f).AddVariable<bool>(TEXT("bBrave"), false).AddVariable<FName>(TEXT("Mood"), NAME_None);
			// Each handler reads its arguments from the parameter block and writes ReturnValue
			// into the same block; the result travels back only that way. Going through Answers
			// also increments the same call counter as the native participant.
			Builder.AddFunction(TEXT("GetIntValue"), [](UObject* Self, void* P) {
				Parm<int32>(TEXT("GetIntValue"), P, TEXT("ReturnValue")) = Answers(Self).GetInt(Parm<FName>(TEXT("GetIntValue"), P, TEXT("ValueName")));
			});
			Builder.AddFunction(TEXT("GetFloatValue"), [](UObject* Self, void* P) {
				Parm<float>(TEXT("GetFloatValue"), P, TEXT("ReturnValue")) = Answers(Self).GetFloat(Parm<FName>(TEXT("GetFloatValue"), P, TEXT("ValueName")));
			});
			Builder.AddFunction(TEXT("GetBoolValue"), [](UObject* Self, void* P) {
				Parm<bool>(TEXT("GetBoolValue"), P, TEXT("ReturnValue")) = Answers(Self).GetBool(Parm<FName>(TEXT("GetBoolValue"), P, TEXT("ValueName")));
			});
			Builder.AddFunction(TEXT("GetNameValue"), [](UObject* Self, void* P) {
				Parm<FName>(TEXT("GetNameValue"), P, TEXT("ReturnValue")) = Answers(Self).GetName(Parm<FName>(TEXT("GetNameValue"), P, TEXT("ValueName")));
			});
			Builder.AddFunction(TEXT("CheckCondition"), [](UObject* Self, void* P) {
				Parm<bool>(TEXT("CheckCondition"), P, TEXT("ReturnValue")) = Answers(Self).Check(
					Parm<const UDlgContext*>(TEXT("CheckCondition"), P, TEXT("Context")), Parm<FName>(TEXT("CheckCondition"), P, TEXT("ConditionName")));
			});
			ScriptClass = Builder.Build();
			// The garbage collector does not see a plain static pointer, so the class is rooted to
			// survive collections between tests.
			ScriptClass->AddToRoot();
		}

		void SetUp() override
		{
			// Visits recorded by an earlier test would otherwise answer WasNodeVisited conditions
			// that use long-term memory.
			FDlgMemory::GetInstance().Empty();
			// Entries are keyed by object address and do not keep the object alive. Clearing them
			// stops a new participant that lands on a reused address from inheriting old answers.
			FConditionTestAnswers::Table().Empty();
			// The dialogue has to come first, because NewContext copies the Dialogue pointer into
			// the context it creates.
			Dialogue = FDlgTestBuilder::NewDialogue(TEXT("Conditions"));
			Context = NewContext();
		}

		// Prepares a context without starting the dialogue: the dialogue is assigned through the
		// test access and the participants are set directly. Its visit history is therefore empty
		// until a test records a visit. Later changes to Dialogue do not reach contexts that
		// already exist.
		UDlgContext* NewContext(const TMap<FName, UObject*>& Participants = {})
		{
			UDlgContext* NewOne = NewObject<UDlgContext>(GetTransientPackage());
			FDlgContextTestAccess::DialogueOf(*NewOne) = Dialogue;
			NewOne->SetParticipants(Participants);
			return NewOne;
		}

		// Returns the common base because the script class has no C++ type. Values are set
		// afterwards, by name through the Set helpers or through Answers, which work the same way
		// for both kinds.
		static UObject* NewParticipant(EParticipantKind Kind)
		{
			return NewObject<UObject>(GetTransientPackage(), Kind == EParticipantKind::Native ? UConditionTestParticipant::StaticClass() : ScriptClass);
		}

		static UConditionTestCustom* NewCustom(bool bResult)
		{
			UConditionTestCustom* Custom = NewObject<UConditionTestCustom>(GetTransientPackage());
			Custom->bResult = bResult;
			return Custom;
		}

		static inline UClass* ScriptClass = nullptr;
		UDlgDialogue* Dialogue = nullptr;
		UDlgContext* Context = nullptr;
	};
}

TEST_F(ConditionTests, RecordIsReflectedWithItsFieldsInOrderAndDefaults)
{
	const UScriptStruct* Struct = FDlgCondition::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	TArray<FString> Names;
	// The iterator follows declaration order, so the comparison below notices a renamed, moved,
	// added or removed field. Expected has to be edited together with the struct.
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Names.Add(It->GetName());
	}
	const TArray<FString> Expected = {TEXT("Strength"), TEXT("ConditionType"), TEXT("ParticipantName"), TEXT("CallbackName"), TEXT("Operation"),
		TEXT("CompareType"), TEXT("OtherParticipantName"), TEXT("OtherVariableName"), TEXT("IntValue"), TEXT("FloatValue"), TEXT("NameValue"),
		TEXT("bBoolValue"), TEXT("bLongTermMemory"), TEXT("GUID"), TEXT("CustomCondition")};
	EXPECT_EQ(Names, Expected);

	const FProperty* GUIDProperty = Struct->FindPropertyByName(TEXT("GUID"));
	ASSERT_NE(GUIDProperty, nullptr);
	// The combination means that the GUID is shown but not editable in the details panel, while
	// Blueprint code may still read and write it.
	EXPECT_TRUE(GUIDProperty->HasAllPropertyFlags(CPF_EditConst | CPF_BlueprintVisible));
	EXPECT_FALSE(GUIDProperty->HasAnyPropertyFlags(CPF_BlueprintReadOnly));

	const FProperty* Custom = Struct->FindPropertyByName(TEXT("CustomCondition"));
	ASSERT_NE(Custom, nullptr);
	// These flags mark an instanced subobject: it is edited inline and duplicated along with its
	// owner rather than shared between copies of the asset.
	EXPECT_TRUE(Custom->HasAllPropertyFlags(CPF_InstancedReference | CPF_ExportObject | CPF_PersistentInstance));

	const FDlgCondition Condition;
	EXPECT_EQ(Condition.Strength, EDlgConditionStrength::Strong);
	EXPECT_EQ(Condition.ConditionType, EType::IntCall);
	EXPECT_EQ(Condition.Operation, EOp::Equal);
	EXPECT_EQ(Condition.CompareType, ECompare::ToConst);
	EXPECT_TRUE(Condition.bBoolValue);
	EXPECT_TRUE(Condition.bLongTermMemory);
	EXPECT_FALSE(Condition.GUID.IsValid());
	EXPECT_EQ(Condition.CustomCondition, nullptr);

	const UEnum* Types = StaticEnum<EDlgConditionType>();
	ASSERT_NE(Types, nullptr);
	// Pinning the number of a late enumerator also detects insertions and removals before it. With
	// consecutive numbering, a new type placed ahead of Custom would turn its 11 into 12.
	EXPECT_EQ(Types->GetValueByNameString(TEXT("Custom")), 11);
	EXPECT_EQ(StaticEnum<EDlgCompare>()->GetValueByNameString(TEXT("ToClassVariable")), 2);
}

TEST_F(ConditionTests, EqualityComparesEveryFieldFloatsWithinToleranceAndCustomByIdentity)
{
	UConditionTestCustom* CustomA = NewCustom(true);
	UConditionTestCustom* CustomB = NewCustom(true);
	// Each entry changes exactly one field to something other than its default, so a failure names
	// the field that equality ignores. FloatValue moves from 0 to 2e-8, just outside the
	// tolerance. CustomB has the same class and the same result as CustomA, so only comparing the
	// pointers can tell them apart. A field added to the struct needs an entry here.
	const TArray<std::pair<const char*, std::function<void(FDlgCondition&)>>> Changes = {
		{"Strength", [](FDlgCondition& C) { C.Strength = EDlgConditionStrength::Weak; }},
		{"ConditionType", [](FDlgCondition& C) { C.ConditionType = EType::BoolCall; }},
		{"ParticipantName", [](FDlgCondition& C) { C.ParticipantName = TEXT("X"); }},
		{"CallbackName", [](FDlgCondition& C) { C.CallbackName = TEXT("X"); }},
		{"Operation", [](FDlgCondition& C) { C.Operation = EOp::Less; }},
		{"CompareType", [](FDlgCondition& C) { C.CompareType = ECompare::ToVariable; }},
		{"OtherParticipantName", [](FDlgCondition& C) { C.OtherParticipantName = TEXT("X"); }},
		{"OtherVariableName", [](FDlgCondition& C) { C.OtherVariableName = TEXT("X"); }},
		{"IntValue", [](FDlgCondition& C) { C.IntValue = 1; }},
		{"FloatValue", [](FDlgCondition& C) { C.FloatValue = 2e-8f; }},
		{"NameValue", [](FDlgCondition& C) { C.NameValue = TEXT("X"); }},
		{"bBoolValue", [](FDlgCondition& C) { C.bBoolValue = false; }},
		{"bLongTermMemory", [](FDlgCondition& C) { C.bLongTermMemory = false; }},
		{"GUID", [](FDlgCondition& C) { C.GUID = FGuid(1, 2, 3, 4); }},
		{"CustomCondition", [CustomB](FDlgCondition& C) { C.CustomCondition = CustomB; }},
	};

	FDlgCondition Base;
	Base.CustomCondition = CustomA;
	const UScriptStruct* Struct = FDlgCondition::StaticStruct();
	for (const auto& [Field, Change] : Changes)
	{
		// Starts from a fresh copy each time, so changes do not pile up. The copy keeps the
		// CustomA pointer, and the check before Change proves that the later difference comes from
		// that one change.
		FDlgCondition Other = Base;
		EXPECT_TRUE(Other == Base) << Field;
		Change(Other);
		EXPECT_FALSE(Other == Base) << Field;
		EXPECT_TRUE(Other != Base) << Field;
		// The reflection system's identity test is the same operator.
		EXPECT_FALSE(Struct->CompareScriptStruct(&Other, &Base, 0)) << Field;
	}

	FDlgCondition Close = Base;
	// With the 2e-8 case above, this brackets the tolerance: a difference of 5e-9 counts as equal,
	// one of 2e-8 does not.
	Close.FloatValue = 5e-9f;
	EXPECT_TRUE(Close == Base);
	EXPECT_TRUE(Struct->CompareScriptStruct(&Close, &Base, 0));
}

TEST_F(ConditionTests, ConditionTypeToStringGivesShortNamesAndReportsValuesOutOfRange)
{
	EXPECT_EQ(FDlgCondition::ConditionTypeToString(EType::IntCall), TEXT("IntCall"));
	EXPECT_EQ(FDlgCondition::ConditionTypeToString(EType::WasNodeVisited), TEXT("WasNodeVisited"));
	EXPECT_EQ(FDlgCondition::ConditionTypeToString(EType::Custom), TEXT("Custom"));
	EXPECT_EQ(FDlgCondition::ConditionTypeToString(static_cast<EType>(200)), TEXT("INVALID EnumValue = 200"));
}

// Hero and Shop answer through the interface with values other than their reflected fields hold, so a
// condition that reads the wrong one fails its case.
TEST_F(ConditionTests, EveryParticipantTypeAgainstNativeAndScriptParticipants)
{
	// Setup receives a condition already aimed at Hero with type IntCall. Values is optional and
	// runs after the common answers and fields are filled in, so it can replace any of them for a
	// single case.
	struct FCase
	{
		const char* Name;
		std::function<void(FDlgCondition&)> Setup;
		bool bExpected;
		std::function<void(UObject* HeroObject, UObject* ShopObject)> Values = nullptr;
	};
	// Type and operation are set before Rest runs, so Rest has the last word. The captures are by
	// value because the returned function is stored in the case table and outlives this call.
	auto With = [](EType Type, EOp Op, auto Rest) {
		return [Type, Op, Rest](FDlgCondition& C) { C.ConditionType = Type; C.Operation = Op; Rest(C); };
	};
	auto Const = [](int32 I) { return [I](FDlgCondition& C) { C.IntValue = I; }; };
	auto ConstF = [](float F) { return [F](FDlgCondition& C) { C.FloatValue = F; }; };
	// The constant stays 0 unless given, which exposes a condition that ignores CompareType. For
	// IntCall Less with ToVariable, Hero's 5 is below Shop's 9 and the case holds; against the
	// constant it would be 5 < 0 and fail.
	auto Other = [](ECompare Compare, int32 I = 0) {
		return [Compare, I](FDlgCondition& C) { C.CompareType = Compare; C.OtherParticipantName = Shop; C.IntValue = I; };
	};
	auto HeroFloat = [](float F) { return [F](UObject* H, UObject*) { Answers(H).Floats.Add(TEXT("Ratio"), F); }; };

	// Expected results follow from the values set in the loop below. Through the interface Hero
	// answers 5, 2.5, true and Happy, and Shop answers 9, 0.5, false and Happy. In their fields
	// Hero holds 7, 3.5, false and Calm, and Shop holds 5, 2.5, true and Calm. So IntCall Equal
	// ToClassVariable compares 5 with Shop's field 5 and holds, where Shop's answer 9 would fail
	// it. Changing one of these values can affect several cases.
	const TArray<FCase> Cases = {
		// Integers through the interface (CallbackName "Gold": Hero answers 5, its field holds 7).
		{"IntCall Less 5 holds for 4", With(EType::IntCall, EOp::Less, Const(5)), true, [](UObject* H, UObject*) { Answers(H).Ints.Add(TEXT("Gold"), 4); }},
		{"IntCall Less 5 fails for 5", With(EType::IntCall, EOp::Less, Const(5)), false},
		{"IntCall asks the interface, not the field", With(EType::IntCall, EOp::Equal, Const(5)), true},
		{"IntCall compares signed values", With(EType::IntCall, EOp::Less, Const(2)), true, [](UObject* H, UObject*) { Answers(H).Ints.Add(TEXT("Gold"), -3); }},
		{"IntCall ToVariable asks the other participant's interface", With(EType::IntCall, EOp::Less, Other(ECompare::ToVariable)), true},
		{"IntCall ToClassVariable reads the other participant's field", With(EType::IntCall, EOp::Equal, Other(ECompare::ToClassVariable)), true},
		{"IntCall ToVariable with an absent other participant fails", With(EType::IntCall, EOp::Equal, [](FDlgCondition& C) {
			// IntValue equals Hero's answer on purpose: falling back to the constant when the
			// other participant is absent would compare 5 with 5 and hold.
			C.CompareType = ECompare::ToVariable; C.OtherParticipantName = Nobody; C.IntValue = 5; }), false},
		{"IntCall ToVariable has no fallback for the other participant", With(EType::IntCall, EOp::Equal, [](FDlgCondition& C) {
			// OtherParticipantName stays None here. The constant again matches Hero's answer, so
			// the case fails as expected only if None is treated as absent and not replaced.
			C.CompareType = ECompare::ToVariable; C.IntValue = 5; }), false},
		{"A compare type out of range uses the constant", With(EType::IntCall, EOp::Equal, [](FDlgCondition& C) {
			// The constant 5 matches Hero's answer, while treating the unknown value as ToVariable
			// would compare 5 with Shop's 9 and fail.
			C.CompareType = static_cast<ECompare>(9); C.OtherParticipantName = Shop; C.IntValue = 5; }), true},

		// Floats: the tolerance is absolute.
		{"FloatCall Equal 0 holds for 5e-9", With(EType::FloatCall, EOp::Equal, ConstF(0.0f)), true, HeroFloat(5e-9f)},
		{"FloatCall Equal 0 fails for 2e-8", With(EType::FloatCall, EOp::Equal, ConstF(0.0f)), false, HeroFloat(2e-8f)},
		{"FloatCall Equal 1 fails for 1.00001", With(EType::FloatCall, EOp::Equal, ConstF(1.0f)), false, HeroFloat(1.00001f)},
		{"FloatCall NotEqual 0 fails for 5e-9", With(EType::FloatCall, EOp::NotEqual, ConstF(0.0f)), false, HeroFloat(5e-9f)},
		{"FloatCall NotEqual 0 holds for 2e-8", With(EType::FloatCall, EOp::NotEqual, ConstF(0.0f)), true, HeroFloat(2e-8f)},
		{"FloatCall ToVariable asks the other participant's interface", With(EType::FloatCall, EOp::Greater, Other(ECompare::ToVariable)), true},
		{"FloatCall ToClassVariable reads the other participant's field", With(EType::FloatCall, EOp::Equal, Other(ECompare::ToClassVariable)), true},

		// Booleans ignore the operation and compare with bBoolValue.
		{"BoolCall ToConst false holds for false", [](FDlgCondition& C) { C.ConditionType = EType::BoolCall; C.bBoolValue = false; }, true,
			[](UObject* H, UObject*) { Answers(H).Bools.Add(TEXT("bBrave"), false); }},
		{"BoolCall ToConst false fails for true", [](FDlgCondition& C) { C.ConditionType = EType::BoolCall; C.bBoolValue = false; }, false},
		{"BoolCall ignores the operation", [](FDlgCondition& C) { C.ConditionType = EType::BoolCall; C.Operation = EOp::Less; }, true},
		{"BoolCall ToVariable with false asks 'different'", [](FDlgCondition& C) {
			// Hero answers true and Shop answers false. With bBoolValue false the question is
			// whether they differ, so the condition holds.
			C.ConditionType = EType::BoolCall; C.bBoolValue = false; C.CompareType = ECompare::ToVariable; C.OtherParticipantName = Shop; }, true},
		{"BoolCall ToClassVariable with true asks 'equal'", [](FDlgCondition& C) {
			C.ConditionType = EType::BoolCall; C.CompareType = ECompare::ToClassVariable; C.OtherParticipantName = Shop; }, true},

		// Names ignore the operation, compare without case and with bBoolValue.
		{"NameCall NotEqual still asks 'equal'", [](FDlgCondition& C) { C.ConditionType = EType::NameCall; C.Operation = EOp::NotEqual; C.NameValue = TEXT("Happy"); }, true},
		{"NameCall compares without case", [](FDlgCondition& C) { C.ConditionType = EType::NameCall; C.NameValue = TEXT("HAPPY"); }, true},
		{"NameCall with false asks 'different'", [](FDlgCondition& C) { C.ConditionType = EType::NameCall; C.NameValue = TEXT("Sad"); C.bBoolValue = false; }, true},
		{"NameCall ToVariable asks the other participant's interface", [](FDlgCondition& C) {
			C.ConditionType = EType::NameCall; C.CompareType = ECompare::ToVariable; C.OtherParticipantName = Shop; }, true},
		{"NameCall ToClassVariable reads the other participant's field", [](FDlgCondition& C) {
			// Hero answers Happy and Shop's field holds Calm, so they differ as asked. Shop's
			// interface also answers Happy, so reading that instead would make the condition fail.
			C.ConditionType = EType::NameCall; C.CompareType = ECompare::ToClassVariable; C.OtherParticipantName = Shop; C.bBoolValue = false; }, true},

		// Participant-defined conditions.
		{"EventCall holds when the answer is bBoolValue", [](FDlgCondition& C) { C.ConditionType = EType::EventCall; C.CallbackName = TEXT("Open"); }, true},
		{"EventCall false holds for a condition not met", [](FDlgCondition& C) { C.ConditionType = EType::EventCall; C.CallbackName = TEXT("Closed"); C.bBoolValue = false; }, true},
		{"EventCall true fails for a condition not met", [](FDlgCondition& C) { C.ConditionType = EType::EventCall; C.CallbackName = TEXT("Closed"); }, false},

		// Reflected fields of the participant (Hero's fields: Gold 7, Ratio 3.5, bBrave false, Mood Calm).
		{"ClassIntVariable reads the field, not the interface", With(EType::ClassIntVariable, EOp::Equal, Const(7)), true},
		{"ClassIntVariable of a missing field compares 0", With(EType::ClassIntVariable, EOp::Equal, [](FDlgCondition& C) { C.CallbackName = TEXT("Silver"); }), true},
		{"ClassIntVariable of a float field compares 0", With(EType::ClassIntVariable, EOp::Equal, [](FDlgCondition& C) { C.CallbackName = TEXT("Ratio"); }), true},
		{"ClassIntVariable ToVariable", With(EType::ClassIntVariable, EOp::Less, Other(ECompare::ToVariable)), true},
		{"ClassFloatVariable GreaterOrEqual at the value", With(EType::ClassFloatVariable, EOp::GreaterOrEqual, ConstF(3.5f)), true},
		{"ClassFloatVariable of an int field compares 0", With(EType::ClassFloatVariable, EOp::Equal, [](FDlgCondition& C) { C.CallbackName = TEXT("Gold"); C.FloatValue = 0.0f; }), true},
		{"ClassBoolVariable reads the field", [](FDlgCondition& C) { C.ConditionType = EType::ClassBoolVariable; C.bBoolValue = false; }, true},
		{"ClassNameVariable compares without case", [](FDlgCondition& C) { C.ConditionType = EType::ClassNameVariable; C.NameValue = TEXT("calm"); }, true},
		{"ClassNameVariable ToClassVariable", [](FDlgCondition& C) {
			C.ConditionType = EType::ClassNameVariable; C.CompareType = ECompare::ToClassVariable; C.OtherParticipantName = Shop; }, true},

		{"A condition type out of range fails", [](FDlgCondition& C) { C.ConditionType = static_cast<EType>(200); C.bBoolValue = false; }, false},
	};

	// Which name each type asks for by default, so that the cases only set what they test.
	auto DefaultCallback = [](EType Type) -> FName {
		// The interface and the field variants of a kind share one name, so a condition that reads
		// the wrong source finds a different value instead of nothing. Types not listed get None,
		// which is why the EventCall cases set CallbackName themselves.
		switch (Type)
		{
		case EType::IntCall: case EType::ClassIntVariable: return TEXT("Gold");
		case EType::FloatCall: case EType::ClassFloatVariable: return TEXT("Ratio");
		case EType::BoolCall: case EType::ClassBoolVariable: return TEXT("bBrave");
		case EType::NameCall: case EType::ClassNameVariable: return TEXT("Mood");
		default: return NAME_None;
		}
	};

	FScopedLogCapture Capture(true);
	for (const EParticipantKind Kind : {EParticipantKind::Native, EParticipantKind::Script})
	{
		for (const FCase& Case : Cases)
		{
			FConditionTestAnswers::Table().Empty();
			UObject* HeroObject = NewParticipant(Kind);
			UObject* ShopObject = NewParticipant(Kind);
			FConditionTestAnswers& HeroAnswers = Answers(HeroObject);
			HeroAnswers.Ints.Add(TEXT("Gold"), 5);
			HeroAnswers.Floats.Add(TEXT("Ratio"), 2.5f);
			HeroAnswers.Bools.Add(TEXT("bBrave"), true);
			HeroAnswers.Names.Add(TEXT("Mood"), TEXT("Happy"));
			HeroAnswers.Conditions.Add(TEXT("Open"));
			SetInt(HeroObject, TEXT("Gold"), 7);
			SetFloat(HeroObject, TEXT("Ratio"), 3.5f);
			SetBool(HeroObject, TEXT("bBrave"), false);
			SetName(HeroObject, TEXT("Mood"), TEXT("Calm"));
			// This call may add an entry and move the existing ones, so Hero's answers are all
			// filled in before it and HeroAnswers is not used after it.
			FConditionTestAnswers& ShopAnswers = Answers(ShopObject);
			ShopAnswers.Ints.Add(TEXT("Gold"), 9);
			ShopAnswers.Floats.Add(TEXT("Ratio"), 0.5f);
			ShopAnswers.Bools.Add(TEXT("bBrave"), false);
			ShopAnswers.Names.Add(TEXT("Mood"), TEXT("Happy"));
			SetInt(ShopObject, TEXT("Gold"), 5);
			SetFloat(ShopObject, TEXT("Ratio"), 2.5f);
			SetBool(ShopObject, TEXT("bBrave"), true);
			SetName(ShopObject, TEXT("Mood"), TEXT("Calm"));
			// Runs last so that a case's own values win over the common ones. The hooks fetch
			// their entries anew through Answers.
			if (Case.Values)
			{
				Case.Values(HeroObject, ShopObject);
			}

			UDlgContext* Running = NewContext({{Hero, HeroObject}, {Shop, ShopObject}});
			FDlgCondition Condition = MakeCondition(EType::IntCall);
			Case.Setup(Condition);
			// Filled in after Setup because the name depends on the type that Setup chose. A name
			// set by the case, such as the missing field Silver, is kept.
			if (Condition.CallbackName == NAME_None)
			{
				Condition.CallbackName = DefaultCallback(Condition.ConditionType);
			}
			// Only conditions that name another participant get a variable name; otherwise the
			// case without a fallback would no longer leave both names unset.
			if (Condition.OtherParticipantName != NAME_None && Condition.OtherVariableName == NAME_None)
			{
				Condition.OtherVariableName = DefaultCallback(Condition.ConditionType);
			}

			EXPECT_EQ(Evaluate(*Running, {Condition}, NAME_None), Case.bExpected) << Case.Name << " (" << Utf8(KindName(Kind)) << ")";
			if (Condition.ConditionType == EType::EventCall)
			{
				// The pointer must come through unchanged for both kinds. For the script
				// participant it has travelled through the raw parameter block. Only Check records
				// a context, so the other types have nothing to compare here.
				EXPECT_EQ(Answers(HeroObject).LastContext, Running) << Case.Name;
			}
		}
	}
}

TEST_F(ConditionTests, IntAndFloatOperationsAtTheBoundary)
{
	struct FCase
	{
		EOp Operation;
		bool bBelow, bAt, bAbove;
	};
	const FCase Cases[] = {
		{EOp::Equal, false, true, false},
		{EOp::NotEqual, true, false, true},
		{EOp::Less, true, false, false},
		{EOp::LessOrEqual, true, true, false},
		{EOp::Greater, false, false, true},
		{EOp::GreaterOrEqual, false, true, true},
	};
	for (const FCase& Case : Cases)
	{
		// CheckInt and CheckFloat take the participant's value as an argument, so these checks
		// need no registered participant. Every operation is tried just below, at and just above
		// the constant 5, which separates strict from inclusive comparisons.
		FDlgCondition Condition;
		Condition.Operation = Case.Operation;
		Condition.IntValue = 5;
		Condition.FloatValue = 5.0f;
		const int32 Op = static_cast<int32>(Case.Operation);
		EXPECT_EQ(Condition.CheckInt(*Context, 4), Case.bBelow) << Op;
		EXPECT_EQ(Condition.CheckInt(*Context, 5), Case.bAt) << Op;
		EXPECT_EQ(Condition.CheckInt(*Context, 6), Case.bAbove) << Op;
		EXPECT_EQ(Condition.CheckFloat(*Context, 4.5f), Case.bBelow) << Op;
		EXPECT_EQ(Condition.CheckFloat(*Context, 5.0f), Case.bAt) << Op;
		EXPECT_EQ(Condition.CheckFloat(*Context, 5.5f), Case.bAbove) << Op;
	}

	FDlgCondition Extreme;
	Extreme.Operation = EOp::Less;
	Extreme.IntValue = MAX_int32;
	// A comparison done by subtraction would break here: MIN_int32 minus MAX_int32 does not fit in
	// 32 bits and would wrap to 1, making the smallest value look greater than the largest.
	EXPECT_TRUE(Extreme.CheckInt(*Context, MIN_int32));

	FScopedLogCapture Capture(true);
	FDlgCondition Invalid;
	Invalid.Operation = static_cast<EOp>(17);
	// Both sides are 0, so treating the unknown operation as Equal, LessOrEqual or GreaterOrEqual
	// would return true. An invalid operation has to fail and be reported under the name of the
	// check that met it.
	EXPECT_FALSE(Invalid.CheckInt(*Context, 0));
	EXPECT_FALSE(Invalid.CheckFloat(*Context, 0.0f));
	EXPECT_TRUE(Capture.Contains(TEXT("CheckInt - Invalid Operation = 17")));
	EXPECT_TRUE(Capture.Contains(TEXT("CheckFloat - Invalid Operation = 17")));
	EXPECT_TRUE(Capture.Contains(TEXT("Context:\n\t")));
}

// Each condition would hold for a participant that answers every question with the default value.
TEST_F(ConditionTests, TypesThatNeedAParticipantFailAndReportWithoutOne)
{
	// Builds a condition that is true for default answers. Numbers compare 0 with 0 and names None
	// with None, but the boolean types answer false and so need bBoolValue false. Nothing is
	// called "Anything" in the table or among the fields, so the defaults really apply. A failure
	// can then only come from the participant being absent.
	auto HoldsForDefaults = [](EType Type, FName ParticipantName) {
		FDlgCondition Condition = MakeCondition(Type, ParticipantName);
		Condition.CallbackName = TEXT("Anything");
		const bool bBoolType = Type == EType::BoolCall || Type == EType::ClassBoolVariable || Type == EType::EventCall;
		Condition.bBoolValue = !bBoolType;
		return Condition;
	};
	const EType Types[] = {EType::IntCall, EType::FloatCall, EType::BoolCall, EType::NameCall, EType::EventCall,
		EType::ClassIntVariable, EType::ClassFloatVariable, EType::ClassBoolVariable, EType::ClassNameVariable};

	UObject* Present = NewParticipant(EParticipantKind::Native);
	UObject* Dying = NewParticipant(EParticipantKind::Script);
	// The object stays registered under Shop but is marked for destruction. It must be treated
	// like an absent participant although the pointer is not null.
	Dying->MarkPendingKill();
	UDlgContext* Running = NewContext({{Hero, Present}, {Shop, Dying}});

	for (const EType Type : Types)
	{
		const FString TypeName = FDlgCondition::ConditionTypeToString(Type);
		// This is the control: the same condition holds with a live participant, which gives the
		// failures below their meaning.
		EXPECT_TRUE(Evaluate(*Running, {HoldsForDefaults(Type, Hero)})) << Utf8(TypeName);

		// The three names stand for the three ways to lack a participant: not registered,
		// registered but being destroyed, and no name with no fallback.
		for (const FName Missing : {Nobody, Shop, FName(NAME_None)})
		{
			// A new capture for each pass ensures that a report from an earlier type or name
			// cannot satisfy the checks.
			FScopedLogCapture Capture(true);
			EXPECT_FALSE(Evaluate(*Running, {HoldsForDefaults(Type, Missing)})) << Utf8(TypeName) << " " << Utf8(Missing.ToString());
			EXPECT_TRUE(Capture.Contains(TEXT("IsConditionMet - "))) << Utf8(TypeName);
			EXPECT_TRUE(Capture.Contains(*(TEXT("`") + TypeName + TEXT("`")))) << Utf8(TypeName);
			EXPECT_TRUE(Capture.Contains(*Running->GetContextString())) << Utf8(TypeName);
		}
	}

	// The other participant of ToVariable is validated under the check's name.
	FScopedLogCapture Capture(true);
	// Hero answers 0 and the constant is 0, so using the constant in place of the missing
	// participant would make this hold.
	FDlgCondition ToMissing = MakeCondition(EType::FloatCall);
	ToMissing.CompareType = ECompare::ToVariable;
	ToMissing.OtherParticipantName = Nobody;
	EXPECT_FALSE(Evaluate(*Running, {ToMissing}));
	EXPECT_TRUE(Capture.Contains(TEXT("CheckFloat - ")));
}

TEST_F(ConditionTests, NoneParticipantAsksTheFallbackNameOnly)
{
	UObject* HeroObject = NewParticipant(EParticipantKind::Native);
	UObject* ShopObject = NewParticipant(EParticipantKind::Native);
	Answers(HeroObject).Conditions.Add(TEXT("Open"));
	UDlgContext* Running = NewContext({{Hero, HeroObject}, {Shop, ShopObject}});

	FDlgCondition Unnamed = MakeCondition(EType::EventCall, NAME_None);
	Unnamed.CallbackName = TEXT("Open");
	FScopedLogCapture Capture(true);
	// As an edge condition (fallback None) it has no participant; as an enter condition it asks the owner.
	EXPECT_FALSE(Evaluate(*Running, {Unnamed}, NAME_None));
	EXPECT_TRUE(Evaluate(*Running, {Unnamed}, Hero));
	// Only Hero knows "Open". The failure shows that the fallback names exactly one participant to
	// ask and that the others are not searched.
	EXPECT_FALSE(Evaluate(*Running, {Unnamed}, Shop));

	// A named participant is never replaced by the fallback.
	FDlgCondition Named = Unnamed;
	// With Shop named, Hero's positive answer must not leak in through the fallback. The same goes
	// for Nobody below, where the named participant does not even exist.
	Named.ParticipantName = Shop;
	EXPECT_FALSE(Evaluate(*Running, {Named}, Hero));
	Named.ParticipantName = Nobody;
	EXPECT_FALSE(Evaluate(*Running, {Named}, Hero));
}

TEST_F(ConditionTests, StrongConditionsMustAllHoldAndOneWeakMust)
{
	// The first letter gives the strength, strong or weak, and the rest says whether the custom
	// condition returns true.
	enum EEntry { SOk, SFail, WOk, WFail };
	struct FCase
	{
		const char* Name;
		TArray<EEntry> Entries;
		bool bExpected;
		TArray<int32> ExpectedCalls;
	};
	// ExpectedCalls runs parallel to Entries and records where evaluation stops. In {WOk, SFail,
	// SOk} the weak success is noted, the strong failure then decides, and the third is never
	// called, giving 1, 1, 0. In {SOk, WFail, SOk} all three are called, yet the result is false
	// because weak conditions are present and none held.
	const TArray<FCase> Cases = {
		{"empty array holds", {}, true, {}},
		{"two weak failures fail", {WFail, WFail}, false, {1, 1}},
		{"one weak success holds", {WFail, WOk}, true, {1, 1}},
		{"weak ones are all called after one held", {WOk, WFail, WFail}, true, {1, 1, 1}},
		{"strong failure stops before later conditions", {SFail, WOk, SOk}, false, {1, 0, 0}},
		{"strong failure after a weak success fails", {WOk, SFail, SOk}, false, {1, 1, 0}},
		{"strong ones alone must all hold", {SOk, SOk}, true, {1, 1}},
		{"strong successes need a weak success", {SOk, WFail, SOk}, false, {1, 1, 1}},
		{"mixed in any order", {WFail, SOk, WOk, SOk}, true, {1, 1, 1, 1}},
	};

	UObject* HeroObject = NewParticipant(EParticipantKind::Native);
	UDlgContext* Running = NewContext({{Hero, HeroObject}});
	for (const FCase& Case : Cases)
	{
		TArray<FDlgCondition> Conditions;
		TArray<UConditionTestCustom*> Customs;
		for (const EEntry Entry : Case.Entries)
		{
			FDlgCondition Condition = MakeCondition(EType::Custom);
			Condition.Strength = Entry == WOk || Entry == WFail ? EDlgConditionStrength::Weak : EDlgConditionStrength::Strong;
			// Customs keeps the same order as Conditions, so the call counts can be matched by
			// index afterwards. The reference from Add_GetRef is read at once, before another Add
			// can move the array.
			Condition.CustomCondition = Customs.Add_GetRef(NewCustom(Entry == SOk || Entry == WOk));
			Conditions.Add(Condition);
		}
		EXPECT_EQ(Evaluate(*Running, Conditions), Case.bExpected) << Case.Name;
		for (int32 Index = 0; Index < Customs.Num(); Index++)
		{
			EXPECT_EQ(Customs[Index]->Calls, Case.ExpectedCalls[Index]) << Case.Name << " #" << Index;
			// A condition that was skipped still has its initial null participant, whereas one
			// that was called must have received the resolved Hero object.
			EXPECT_EQ(Customs[Index]->LastParticipant, Customs[Index]->Calls ? HeroObject : nullptr) << Case.Name;
		}
	}

	// A strong failure of another type also keeps the custom condition behind it from being called.
	UConditionTestCustom* Behind = NewCustom(true);
	FDlgCondition Failing = MakeCondition(EType::IntCall);
	// Hero has no stored answer for the unset callback name and returns 0, so comparing with 1
	// fails without further set-up.
	Failing.IntValue = 1;
	FDlgCondition Custom = MakeCondition(EType::Custom);
	Custom.CustomCondition = Behind;
	EXPECT_FALSE(Evaluate(*Running, {Failing, Custom}));
	EXPECT_EQ(Behind->Calls, 0);

	// A strength out of range counts as strong.
	FDlgCondition Odd = Failing;
	Odd.Strength = static_cast<EDlgConditionStrength>(7);
	EXPECT_FALSE(Evaluate(*Running, {Odd}));
}

TEST_F(ConditionTests, CustomConditionIsCalledEvenWithoutParticipantAndReportsWhenMissing)
{
	UObject* HeroObject = NewParticipant(EParticipantKind::Script);
	UDlgContext* Running = NewContext({{Hero, HeroObject}});

	for (const bool bResult : {true, false})
	{
		UConditionTestCustom* Object = NewCustom(bResult);
		// The name resolves to nobody, yet the object is still called once, with a null
		// participant, and its result decides. Custom conditions therefore have to cope with null.
		// The missing participant is reported even when the result is true.
		FDlgCondition Condition = MakeCondition(EType::Custom, Nobody);
		Condition.CustomCondition = Object;
		FScopedLogCapture Capture(true);
		EXPECT_EQ(Evaluate(*Running, {Condition}), bResult);
		EXPECT_EQ(Object->Calls, 1);
		EXPECT_EQ(Object->LastParticipant, nullptr);
		EXPECT_EQ(Object->LastContext, Running);
		EXPECT_TRUE(Capture.Contains(TEXT("IsConditionMet - ")));
		EXPECT_TRUE(Capture.Contains(TEXT("`Custom`")));
	}

	// Without an object the condition fails, naming the participant when there is one.
	FDlgCondition Empty = MakeCondition(EType::Custom);
	// If a missing object merely counted as "not met" and were compared with bBoolValue, false
	// would match and the condition would hold. It must fail regardless.
	Empty.bBoolValue = false;
	{
		FScopedLogCapture Capture(true);
		EXPECT_FALSE(Evaluate(*Running, {Empty}));
		EXPECT_TRUE(Capture.Contains(TEXT("IsConditionMet - Custom condition without a CustomCondition object")));
		EXPECT_TRUE(Capture.Contains(*HeroObject->GetPathName()));
		EXPECT_TRUE(Capture.Contains(*Running->GetContextString()));
	}
	Empty.ParticipantName = Nobody;
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(Evaluate(*Running, {Empty}));
	EXPECT_TRUE(Capture.Contains(TEXT("(Participant = `None`)")));
}

TEST_F(ConditionTests, WasNodeVisitedAsksTheContextHistoryOrTheGlobalMemory)
{
	FDlgTestBuilder Builder(*Dialogue);
	// Nodes are numbered in the order they are added, so Visited is index 0 and Unvisited index 1,
	// as the cases below assume.
	UDlgTestNode* Visited = Builder.AddNode();
	UDlgTestNode* Unvisited = Builder.AddNode();

	UDlgContext* EarlierRun = NewContext();
	// Recording the visit in one context updates both that context's history and the global
	// memory. NewRun uses the same dialogue but has no history of its own, which lets the cases
	// tell the two sources apart.
	EarlierRun->SetNodeVisited(0, Visited->GetGUID());
	UDlgContext* NewRun = NewContext();

	struct FCase
	{
		const char* Name;
		UDlgContext* Run;
		UDlgTestNode* Node;
		int32 NodeIndex;
		bool bLongTermMemory;
		bool bBoolValue;
		bool bExpected;
	};
	// The first two rows differ only in bLongTermMemory: NewRun's own history lacks the visit, but
	// the global memory has it from EarlierRun. Rows with bBoolValue false ask for "not visited"
	// and so reverse the answer.
	const FCase Cases[] = {
		{"new run, local history", NewRun, Visited, 0, false, true, false},
		{"new run, global memory", NewRun, Visited, 0, true, true, true},
		{"new run, local history, asked not visited", NewRun, Visited, 0, false, false, true},
		{"earlier run, local history", EarlierRun, Visited, 0, false, true, true},
		{"unvisited node, global memory, asked not visited", NewRun, Unvisited, 1, true, false, true},
		{"unvisited node, global memory", EarlierRun, Unvisited, 1, true, true, false},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		FDlgCondition Condition = MakeCondition(EType::WasNodeVisited, Nobody);
		Condition.IntValue = Case.NodeIndex;
		Condition.GUID = Case.Node->GetGUID();
		Condition.bLongTermMemory = Case.bLongTermMemory;
		Condition.bBoolValue = Case.bBoolValue;
		EXPECT_EQ(Evaluate(*Case.Run, {Condition}), Case.bExpected) << Case.Name;
	}
	// The participant is not used, so its absence is not reported.
	EXPECT_FALSE(Capture.Contains(TEXT("IsConditionMet")));

	// The same question held for NewRun in the cases above. Failing after the memory is emptied
	// shows that the default, long-term lookup keeps no copy of the visit elsewhere.
	FDlgMemory::GetInstance().Empty();
	FDlgCondition Global = MakeCondition(EType::WasNodeVisited);
	Global.GUID = Visited->GetGUID();
	EXPECT_FALSE(Evaluate(*NewRun, {Global}));
}

TEST_F(ConditionTests, HasSatisfiedChildOfAMissingNodeFailsWhateverItExpects)
{
	FDlgTestBuilder Builder(*Dialogue);
	Builder.AddNode();
	Builder.AddNode();
	struct FCase
	{
		const char* Name;
		FGuid GUID;
		int32 IntValue;
	};
	// The two nodes make 0 and 1 the valid indices, so 2 is the first one past the end. In the
	// last case index 0 would find a node, but a valid GUID that matches none must not fall back
	// to the index.
	const FCase Cases[] = {
		{"invalid GUID, index -1", FGuid(), -1},
		{"invalid GUID, index at the node count", FGuid(), 2},
		{"invalid GUID, index far out", FGuid(), MAX_int32},
		{"unknown GUID wins over a good index", FGuid(7, 7, 7, 7), 0},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		// A missing node differs from a node without satisfied children. If it only meant "no
		// satisfied child", asking with bBoolValue false would hold; here both questions must
		// fail.
		for (const bool bBoolValue : {true, false})
		{
			FDlgCondition Condition = MakeCondition(EType::HasSatisfiedChild, NAME_None);
			Condition.GUID = Case.GUID;
			Condition.IntValue = Case.IntValue;
			Condition.bBoolValue = bBoolValue;
			EXPECT_FALSE(Evaluate(*Context, {Condition})) << Case.Name << " " << bBoolValue;
		}
	}
	EXPECT_FALSE(Capture.Contains(TEXT("IsConditionMet")));

	// Without a dialogue there is no node either.
	FDlgContextTestAccess::DialogueOf(*Context) = nullptr;
	FDlgCondition NoDialogue = MakeCondition(EType::HasSatisfiedChild);
	NoDialogue.bBoolValue = false;
	EXPECT_FALSE(Evaluate(*Context, {NoDialogue}));
}

namespace
{
	// With the default GUID, which is invalid, the node is found by index. ParticipantName is None
	// on purpose, because this type asks no participant and must not report one as missing.
	FDlgCondition SatisfiedChildOf(int32 NodeIndex, bool bBoolValue = true, const FGuid& GUID = FGuid())
	{
		FDlgCondition Condition = MakeCondition(EType::HasSatisfiedChild, NAME_None);
		Condition.IntValue = NodeIndex;
		Condition.GUID = GUID;
		Condition.bBoolValue = bBoolValue;
		return Condition;
	}
}

TEST_F(ConditionTests, HasSatisfiedChildAsksWhetherAnyChildEdgeOfTheNodeIsSatisfied)
{
	UDlgDialogue* Graph = Dialogue;
	FDlgTestBuilder Builder(*Graph);
	UDlgTestNode* Parent = Builder.AddNode({1});        // 0: one enterable child
	Builder.AddNode();                                   // 1: no children
	// Both edges lead to node 1, which can be entered, as the edge from node 0 shows. Only the
	// conditions added below keep them from being satisfied.
	UDlgTestNode* Blocked = Builder.AddNode({1, 1});    // 2: every edge fails its conditions
	FDlgCondition Never = MakeCondition(EType::Custom);
	Never.CustomCondition = NewCustom(false);
	// Hero must be registered although Never ignores it: otherwise its evaluation would report a
	// missing participant and break the check that nothing was logged.
	Context->SetParticipants({{Hero, NewParticipant(EParticipantKind::Native)}});
	Blocked->GetMutableNodeChildAt(0)->Conditions.Add(Never);
	Blocked->GetMutableNodeChildAt(1)->Conditions.Add(Never);
	Builder.AddNode({-1});                               // 3: only an edge without a target

	struct FCase
	{
		const char* Name;
		FDlgCondition Condition;
		bool bExpected;
	};
	// A node that exists with no satisfied child does hold when asked for none, unlike a missing
	// node. In the last case index 1 has no children, so the condition can hold only if Parent's
	// GUID was used instead.
	const FCase Cases[] = {
		{"a satisfied child", SatisfiedChildOf(0), true},
		{"a satisfied child, asked for none", SatisfiedChildOf(0, false), false},
		{"no children", SatisfiedChildOf(1), false},
		{"no children, asked for none", SatisfiedChildOf(1, false), true},
		{"every edge failing", SatisfiedChildOf(2), false},
		{"an edge without a target", SatisfiedChildOf(3), false},
		{"a valid GUID wins over the index", SatisfiedChildOf(1, true, Parent->GetGUID()), true},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Evaluate(*Context, {Case.Condition}), Case.bExpected) << Case.Name;
	}
	EXPECT_FALSE(Capture.Contains(TEXT("IsConditionMet")));
}

// The condition starts a fresh node set, so the node cycle guard alone cannot stop these graphs.
TEST_F(ConditionTests, HasSatisfiedChildThatRefersBackToItsOwnNodeIsCutOffWithAReport)
{
	const TCHAR* Report = TEXT("refers back to a node whose children are being evaluated");
	FScopedLogCapture Capture(true);

	// A node with a self edge and the enter condition "HasSatisfiedChild of itself".
	{
		UDlgDialogue* Graph = FDlgTestBuilder::NewDialogue(TEXT("SelfEdge"));
		FDlgTestBuilder Builder(*Graph);
		// Entering node 0 asks about its children, the self edge leads back to entering node 0,
		// and that asks about the same children again. The inner question is cut off as not
		// satisfied, and the failure carries outwards to the first call.
		Builder.AddNode({0})->SetNodeEnterConditions({SatisfiedChildOf(0)});
		FDlgContextTestAccess::DialogueOf(*Context) = Graph;
		EXPECT_FALSE(Context->IsNodeEnterable(0, {}));
		EXPECT_TRUE(Capture.Contains(Report));
	}

	// A child whose enter condition asks about its parent.
	{
		// Cleared so that the report from the previous graph cannot satisfy this block's check.
		Capture.Clear();
		UDlgDialogue* Graph = FDlgTestBuilder::NewDialogue(TEXT("ChildAsksParent"));
		FDlgTestBuilder Builder(*Graph);
		Builder.AddNode({1});
		Builder.AddNode()->SetNodeEnterConditions({SatisfiedChildOf(0)});
		FDlgContextTestAccess::DialogueOf(*Context) = Graph;
		// The loop runs through two nodes: entering 1 asks about the children of 0, whose only
		// edge leads to 1, which asks about 0 again.
		EXPECT_FALSE(Context->IsNodeEnterable(1, {}));
		EXPECT_TRUE(Capture.Contains(Report));
	}

	// An edge condition that asks about the edge's own parent; afterwards the guard is clear again.
	{
		Capture.Clear();
		UDlgDialogue* Graph = FDlgTestBuilder::NewDialogue(TEXT("EdgeAsksParent"));
		FDlgTestBuilder Builder(*Graph);
		UDlgTestNode* Parent = Builder.AddNode({1});
		Builder.AddNode();
		Parent->GetMutableNodeChildAt(0)->Conditions.Add(SatisfiedChildOf(0));
		FDlgContextTestAccess::DialogueOf(*Context) = Graph;
		// Evaluates the edge's conditions directly, so the first question about node 0 is the
		// condition itself. Checking that node's edge meets the same condition a second time, and
		// this is where it is cut off.
		EXPECT_FALSE(Evaluate(*Context, Parent->GetNodeChildren()[0].Conditions));
		EXPECT_TRUE(Capture.Contains(Report));

		// Without the condition the same question has a plain positive answer. A guard entry left
		// behind by the cut-off would make it fail and report again.
		Parent->GetMutableNodeChildAt(0)->Conditions.Empty();
		Capture.Clear();
		EXPECT_TRUE(Evaluate(*Context, {SatisfiedChildOf(0)}));
		EXPECT_FALSE(Capture.Contains(Report));
	}
}

// Node i's edge to i + 1 asks whether i + 1 has a satisfied child; the last node has a plain edge.
TEST_F(ConditionTests, NestedHasSatisfiedChildOfDistinctNodesIsBoundedInDepth)
{
	// Builds Length + 1 nodes and asks about node 0. For Length 20, nodes 0 to 19 are each asked
	// about in turn, 20 questions nested inside one another, and the plain edge from 19 to 20
	// finally makes them all hold. No node is asked about twice, so only a depth limit can stop a
	// long chain.
	auto Chain = [this](int32 Length) {
		UDlgDialogue* Graph = FDlgTestBuilder::NewDialogue(TEXT("Chain"));
		FDlgTestBuilder Builder(*Graph);
		for (int32 Index = 0; Index < Length; Index++)
		{
			UDlgTestNode* Node = Builder.AddNode({Index + 1});
			if (Index + 1 < Length)
			{
				Node->GetMutableNodeChildAt(0)->Conditions.Add(SatisfiedChildOf(Index + 1));
			}
		}
		Builder.AddNode();
		FDlgContextTestAccess::DialogueOf(*Context) = Graph;
		return Evaluate(*Context, {SatisfiedChildOf(0)});
	};

	FScopedLogCapture Capture(true);
	EXPECT_TRUE(Chain(20));
	// Must be checked before the long chain runs, since both share one capture.
	EXPECT_FALSE(Capture.Contains(TEXT("HasSatisfiedChild")));
	// A chain this long would also hold if followed to its end, so the failure shows that the
	// depth limit takes precedence. The limit has to allow 20 levels and stop well before 400.
	EXPECT_FALSE(Chain(400));
	EXPECT_TRUE(Capture.Contains(TEXT("nests deeper than")));
}

TEST_F(ConditionTests, UnnamedConditionAsksTheOwnerAsEnterConditionAndNobodyOnAnEdge)
{
	UObject* HeroObject = NewParticipant(EParticipantKind::Script);
	Answers(HeroObject).Conditions.Add(TEXT("Open"));
	Context->SetParticipants({{Hero, HeroObject}});

	FDlgCondition Unnamed = MakeCondition(EType::EventCall, NAME_None);
	Unnamed.CallbackName = TEXT("Open");
	FDlgTestBuilder Builder(*Dialogue);
	UDlgTestNode* Owned = Builder.AddNode({1});
	Owned->SetNodeParticipantName(Hero);
	// The same condition is attached as an enter condition and to the edge. Only the place it is
	// evaluated from can cause the different results below.
	Owned->SetNodeEnterConditions({Unnamed});
	Owned->GetMutableNodeChildAt(0)->Conditions.Add(Unnamed);
	// The edge needs an existing target; without it the edge would fail for that reason and not
	// because of its condition.
	Builder.AddNode();

	FScopedLogCapture Capture(true);
	EXPECT_TRUE(Context->IsNodeEnterable(0, {}));
	// Has to come before the edge is evaluated, because that evaluation writes the very report
	// whose absence is checked here.
	EXPECT_FALSE(Capture.Contains(TEXT("IsConditionMet")));
	EXPECT_FALSE(Owned->GetNodeChildren()[0].Evaluate(*Context, {}));
	EXPECT_TRUE(Capture.Contains(TEXT("IsConditionMet - ")));
}
