/*
 * Checks the functions of UPlatformUtilsLibrary: which platform names they accept, what the two
 * bridge calls answer and when the reset timer is armed. The reflected functions are run through
 * FLibraryCall, as a script would run them, while ResetGlobalCommVariables is called straight from
 * C++. Two script game instance classes are built once and shared by the tests; both count their
 * calls in ResetCalls, so a call to the wrong function shows up too. Each test gets a fresh
 * engine, which must exist before StartGameInstance is used and must outlast the instances started
 * on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Containers/StringConv.h"
#include "DORVGameInstance.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "HAL/PlatformProperties.h"
#include "Misc/OutputDeviceCapture.h"
#include "PlatformUtilsLibrary.h"
#include "QuorinTestEnvironment.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Calls a reflected function of the library the way a script does: through its parameter block.
	class FLibraryCall
	{
	public:
		explicit FLibraryCall(const TCHAR* Name)
			: Function(UPlatformUtilsLibrary::StaticClass()->FindFunctionByName(Name))
		{
			check(Function);
			// A function without parameters has a ParmsSize of 0, so at least one byte is kept and
			// GetData() has a block to point at.
			Parms.SetNumZeroed(FMath::Max<int32>(Function->ParmsSize, 1));
			// Builds parameters such as FString in place; the destructor's DestroyStruct is the
			// matching half and must run before Parms frees the bytes.
			Function->InitializeStruct(Parms.GetData());
		}
		~FLibraryCall() { Function->DestroyStruct(Parms.GetData()); }

		// The reference points into Parms and dies with this object. Nothing checks T, so it must
		// be the C++ type of the named parameter, and the parameter must exist.
		template <typename T>
		T& Param(const TCHAR* Name) { return *Function->FindPropertyByName(Name)->ContainerPtrToValuePtr<T>(Parms.GetData()); }

		FLibraryCall& Run()
		{
			UObject* Library = UPlatformUtilsLibrary::StaticClass()->GetDefaultObject();
			Library->ProcessEvent(Function, Parms.GetData());
			return *this;
		}

		UFunction* Function;
		TArray<uint8> Parms;
	};

	// The result is copied out before the temporary call object is destroyed at the end of the
	// return statement.
	bool CallBool(const TCHAR* Name) { return FLibraryCall(Name).Run().Param<bool>(TEXT("ReturnValue")); }

	// Puts the caller's text into the out parameter first and reads it back afterwards, so the
	// caller can tell whether the function wrote to it.
	bool CallMobile(FString& InOutName)
	{
		FLibraryCall Call(TEXT("IsMobilePlatform"));
		Call.Param<FString>(TEXT("PlatformName_out")) = InOutName;
		Call.Run();
		InOutName = Call.Param<FString>(TEXT("PlatformName_out"));
		return Call.Param<bool>(TEXT("ReturnValue"));
	}

	FString CallToken() { return FLibraryCall(TEXT("Comm_GetAccessJWTFromJS")).Run().Param<FString>(TEXT("ReturnValue")); }

	class PlatformUtilsTests : public FQuorinTest
	{
	protected:
		static void SetUpTestSuite()
		{
			ASSERT_NO_FATAL_FAILURE(StartQuorinTestEnvironment());
			// The classes outlive the suite in static pointers, so a repeated set-up in the same
			// process finds them and does not build the same names twice.
			if (!WithReset)
			{
				UPackage* Package = CreatePackage(TEXT("/Game/Tests/BP_PlatformUtilsGameInstance"));
				FScriptClassBuilder With(Package, TEXT("BP_PlatformUtilsWithReset_C"), UDORVGameInstance::StaticClass());
				With.AddFunction(TEXT("ResetGlobalCommVariables_Delegate"), [](UObject*, void*) { ++ResetCalls; });
				WithReset = With.Build();
				FScriptClassBuilder Without(Package, TEXT("BP_PlatformUtilsWithoutReset_C"), UDORVGameInstance::StaticClass());
				Without.AddFunction(TEXT("SomethingElse"), [](UObject*, void*) { ++ResetCalls; });
				WithoutReset = Without.Build();
				Package->AddToRoot();
			}
		}

		void SetUp() override
		{
			StartTestGameEngine();
			ResetCalls = 0;
		}

		void TearDown() override
		{
			// Instances are shut down and taken off the root while their outer, GEngine, still
			// exists, so that the collection in StopTestGameEngine can take them.
			for (UGameInstance* Instance : Instances)
			{
				Instance->ShutdownStandalone();
				Instance->RemoveFromRoot();
			}
			Instances.Reset();
			// The override would carry over into later tests, so it is cleared here, which also
			// happens after a failed assertion.
			FPlatformProperties::SetPlatformNameOverride(nullptr);
			StopTestGameEngine();
		}

		// A game instance of Class with its own game world, as the game executable starts one.
		UGameInstance* StartGameInstance(UClass* Class)
		{
			UGameInstance* Instance = NewObject<UGameInstance>(GEngine, Class);
			// The Instances array is invisible to the garbage collector, so the root set has to
			// keep the instance alive until TearDown.
			Instance->AddToRoot();
			Instance->InitializeStandalone();
			Instances.Add(Instance);
			return Instance;
		}

		static void Tick(UWorld* World, float Seconds) { World->Tick(LEVELTICK_All, Seconds); }

		static inline UClass* WithReset = nullptr;
		static inline UClass* WithoutReset = nullptr;
		static inline int32 ResetCalls = 0;
		TArray<UGameInstance*> Instances;
	};
}

TEST_F(PlatformUtilsTests, ReflectedFunctionsAreStaticFinalAndPrivate)
{
	UClass* Library = UPlatformUtilsLibrary::StaticClass();
	EXPECT_EQ(Utf8(Library->GetPathName()), "/Script/Quorin.PlatformUtilsLibrary");
	struct FCase { const TCHAR* Name; bool bPure; };
	const FCase Cases[] = {
		{TEXT("IsHTML5Platform"), true}, {TEXT("IsPCPlatform"), true}, {TEXT("IsMobilePlatform"), true},
		{TEXT("Comm_OpenSavForm"), false}, {TEXT("Comm_GetAccessJWTFromJS"), false},
	};
	for (const FCase& Case : Cases)
	{
		UFunction* Function = Library->FindFunctionByName(Case.Name);
		ASSERT_NE(Function, nullptr) << Utf8(Case.Name);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_Final | FUNC_Private | FUNC_BlueprintCallable)) << Utf8(Case.Name);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure) << Utf8(Case.Name);
	}
	EXPECT_TRUE(Library->FindFunctionByName(TEXT("IsMobilePlatform"))->FindPropertyByName(TEXT("PlatformName_out"))->HasAnyPropertyFlags(CPF_OutParm));
	EXPECT_EQ(Library->FindFunctionByName(TEXT("ResetGlobalCommVariables")), nullptr);
}

TEST_F(PlatformUtilsTests, PlatformTestsMatchTheNameWithoutRegardToCase)
{
	struct FCase { const TCHAR* Name; bool bHTML5; bool bPC; bool bMobile; };
	// The whole name has to match, only case is free: "Win", "MacOS" and "Mac " with its trailing
	// space fail all three tests.
	const FCase Cases[] = {
		{nullptr, false, false, false}, // the truthful "Linux"
		{TEXT("Mac"), false, true, false},
		{TEXT("mAC"), false, true, false},
		{TEXT("Windows"), false, true, false},
		{TEXT("WINDOWS"), false, true, false},
		{TEXT("HTML5"), true, false, false},
		{TEXT("html5"), true, false, false},
		{TEXT("IOS"), false, false, true},
		{TEXT("ios"), false, false, true},
		{TEXT("Android"), false, false, true},
		{TEXT("aNDROID"), false, false, true},
		{TEXT("Mac "), false, false, false},
		{TEXT("MacOS"), false, false, false},
		{TEXT("Win"), false, false, false},
		{TEXT("Android_ASTC"), false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		FPlatformProperties::SetPlatformNameOverride(Case.Name);
		const std::string Label = Case.Name ? Utf8(Case.Name) : "Linux";
		EXPECT_EQ(CallBool(TEXT("IsHTML5Platform")), Case.bHTML5) << Label;
		EXPECT_EQ(CallBool(TEXT("IsPCPlatform")), Case.bPC) << Label;
		FString Name = TEXT("untouched");
		EXPECT_EQ(CallMobile(Name), Case.bMobile) << Label;
		// The name as the engine gives it on true; left alone on false.
		EXPECT_EQ(Utf8(Name), Case.bMobile ? Label : "untouched") << Label;
	}
}

TEST_F(PlatformUtilsTests, BridgeCallsAnswerTheHeldValuesAndArmNothingFromTheEngineObject)
{
	// This class does have the reset function, so a count of 0 below cannot be put down to its
	// absence.
	UGameInstance* Instance = StartGameInstance(WithReset);
	FTimerManager& Timers = Instance->GetWorld()->GetTimerManager();
	for (int32 Round = 0; Round < 3; ++Round)
	{
		EXPECT_FALSE(CallBool(TEXT("Comm_OpenSavForm")));
		EXPECT_TRUE(CallToken().IsEmpty());
	}
	EXPECT_FALSE(returnedBoolHold);
	EXPECT_TRUE(returnedStringHold_Global.IsEmpty());
	// The engine object belongs to no world, so even with a game world running no timer is armed.
	EXPECT_EQ(GEngine->GetWorld(), nullptr);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
	Tick(Instance->GetWorld(), 5.f);
	EXPECT_EQ(ResetCalls, 0);

	// The calls hand back whatever the hosting page left in the held values, the string as a copy.
	returnedBoolHold = true;
	returnedStringHold_Global = TEXT("page-answer");
	EXPECT_TRUE(CallBool(TEXT("Comm_OpenSavForm")));
	FString Answer = CallToken();
	EXPECT_EQ(Utf8(Answer), "page-answer");
	Answer.Reset();
	EXPECT_EQ(Utf8(returnedStringHold_Global), "page-answer");
	// Both held values are globals; the checks at the top of this test expect false and empty, so
	// they must be put back for a repeated run.
	returnedBoolHold = false;
	returnedStringHold_Global.Reset();
}

TEST_F(PlatformUtilsTests, ResetArmsAOneShotThreeSecondTimerOnTheGameInstance)
{
	UGameInstance* Instance = StartGameInstance(WithReset);
	UWorld* World = Instance->GetWorld();
	FTimerManager& Timers = Instance->GetTimerManager();
	UPlatformUtilsLibrary::ResetGlobalCommVariables(World);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 1);
	// 2.9 seconds stops just short of the delay and the next 0.2 brings the total to 3.1, so the
	// call must fall in between.
	Tick(World, 2.9f);
	EXPECT_EQ(ResetCalls, 0);
	Tick(World, 0.2f);
	EXPECT_EQ(ResetCalls, 1);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 0);
	Tick(World, 10.f);
	EXPECT_EQ(ResetCalls, 1);

	// The handle is not kept: every call arms one more timer.
	UPlatformUtilsLibrary::ResetGlobalCommVariables(World);
	UPlatformUtilsLibrary::ResetGlobalCommVariables(World);
	EXPECT_EQ(Timers.GetNumActiveTimers(), 2);
	Tick(World, 3.1f);
	// One call from the first part plus two from the timers armed together makes 3.
	EXPECT_EQ(ResetCalls, 3);
}

TEST_F(PlatformUtilsTests, ResetArmsNothingWithoutAWorldAGameInstanceOrTheFunction)
{
	// Starts before the first call so that a warning from any of the cases below is counted at the
	// end.
	FScopedLogCapture Capture(true);
	UPlatformUtilsLibrary::ResetGlobalCommVariables(nullptr);

	// A world that no game instance owns.
	UWorld* Loose = UWorld::CreateWorld(EWorldType::Game, true);
	UPlatformUtilsLibrary::ResetGlobalCommVariables(Loose);
	EXPECT_EQ(Loose->GetTimerManager().GetNumActiveTimers(), 0);
	Loose->DestroyWorld(true);

	// Game instances without the function: the native class and a script class with other functions.
	for (UClass* Class : {UDORVGameInstance::StaticClass(), WithoutReset})
	{
		UGameInstance* Instance = StartGameInstance(Class);
		UPlatformUtilsLibrary::ResetGlobalCommVariables(Instance->GetWorld());
		EXPECT_EQ(Instance->GetTimerManager().GetNumActiveTimers(), 0) << Utf8(Class->GetName());
		Tick(Instance->GetWorld(), 5.f);
	}
	EXPECT_EQ(ResetCalls, 0);
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning), 0);
}
