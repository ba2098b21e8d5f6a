#include "CoreGlobals.h"
#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/MapLoader.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameMapsSettings.h"
#include "GameModules.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/LogMacros.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreMisc.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ProjectDescriptor.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <poll.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogLaunch, Log, All);

// The engine's modules, all started at boot. The project's and the plug-ins' modules start when their
// descriptors (Quorin.uproject, Plugins/*/*.uplugin) say.
static const TCHAR* const EngineModuleNames[] = {
	TEXT("Core"), TEXT("Json"), TEXT("CoreUObject"), TEXT("JsonUtilities"), TEXT("DeveloperSettings"),
	TEXT("GameplayTags"), TEXT("Projects"), TEXT("AssetRegistry"), TEXT("Engine"), TEXT("AIModule"), TEXT("GameplayAbilities"), TEXT("InputCore"),
};

namespace
{
	constexpr float FixedDeltaSeconds = 1.f / 30.f;
	constexpr int32 FixedStepMilliseconds = 33;

	// Lines typed on standard input, read without blocking the tick.
	class FStandardInputLines
	{
	public:
		// Waits up to TimeoutMs for input; false once the input has ended and no line is left.
		bool Next(FString& OutLine, int32 TimeoutMs, bool& bOutHasLine)
		{
			bOutHasLine = false;
			if (TakeLine(OutLine)) { bOutHasLine = true; return true; }
			if (bEnded) { return TakeRest(OutLine, bOutHasLine); }

			pollfd Poll{STDIN_FILENO, POLLIN, 0};
			const int32 Ready = ::poll(&Poll, 1, TimeoutMs);
			if (Ready == 0 || (Ready < 0 && errno == EINTR)) { return true; }
			char Chunk[4096];
			const ssize_t Read = Ready > 0 ? ::read(STDIN_FILENO, Chunk, sizeof(Chunk)) : -1;
			if (Read > 0) { Pending.append(Chunk, size_t(Read)); }
			else if (Read == 0 || errno != EINTR) { bEnded = true; }

			if (TakeLine(OutLine)) { bOutHasLine = true; return true; }
			return bEnded ? TakeRest(OutLine, bOutHasLine) : true;
		}

	private:
		bool TakeLine(FString& OutLine)
		{
			const size_t End = Pending.find('\n');
			if (End == std::string::npos) { return false; }
			OutLine = Decode(Pending.data(), End);
			Pending.erase(0, End + 1);
			return true;
		}

		// The last line, when the input ended without a line break.
		bool TakeRest(FString& OutLine, bool& bOutHasLine)
		{
			if (Pending.empty()) { return false; }
			OutLine = Decode(Pending.data(), Pending.size());
			Pending.clear();
			bOutHasLine = true;
			return true;
		}

		static FString Decode(const char* Data, size_t Length)
		{
			if (Length > 0 && Data[Length - 1] == '\r') { --Length; }
			const FUTF8ToTCHAR Converted(Data, int32(Length));
			return FString(Converted.Get());
		}

		std::string Pending;
		bool bEnded = false;
	};

	bool GIsRequestingExit = false;
	// Set by "open"; the map changes at the start of the next frame, outside any console line.
	FString GPendingMapName;

	UClass* FindGameInstanceClass()
	{
		const FString& ClassPath = GetDefault<UGameMapsSettings>()->GameInstanceClass;
		UClass* Class = ClassPath.IsEmpty() ? nullptr : FindObject<UClass>(ANY_PACKAGE, *ClassPath);
		if (Class && Class->IsChildOf(UGameInstance::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract)) { return Class; }
		if (!ClassPath.IsEmpty())
		{
			UE_LOG(LogLaunch, Warning, TEXT("The game instance class '%s' is not a game instance class; using GameInstance"), *ClassPath);
		}
		return UGameInstance::StaticClass();
	}

	// The map named as the first argument that is not a switch ("Quorin /Game/Maps/Test -Unattended").
	FString MapFromCommandLine()
	{
		const TCHAR* Stream = FCommandLine::Get();
		FString Token = FParse::Token(Stream, false);
		return !Token.IsEmpty() && Token[0] != TCHAR('-') && !Token.Contains(TEXT("=")) ? Token : FString();
	}

	void LoadStartupMap(UWorld* World)
	{
		const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
		const FString CommandLineMap = MapFromCommandLine();
		if (!CommandLineMap.IsEmpty())
		{
			if (FMapLoader::LoadMap(World, CommandLineMap)) { return; }
			UE_LOG(LogLaunch, Error, TEXT("Failed to load map %s; loading the default map"), *CommandLineMap);
		}
		if (DefaultMap.IsEmpty())
		{
			UE_LOG(LogLaunch, Warning, TEXT("No default map is set ([/Script/Engine.GameMapsSettings] GameDefaultMap); the world stays empty"));
			return;
		}
		FMapLoader::LoadMap(World, DefaultMap);
	}

	void RunConsoleLine(const FString& Line, UWorld* World)
	{
		if (Line.TrimStartAndEnd().IsEmpty()) { return; }
		// Modules may claim a line first (a bare number answers a running dialogue, for one).
		if (FSelfRegisteringExec::StaticExec(World, *Line, *GLog)) { return; }
		IConsoleManager::Get().ProcessUserConsoleInput(*Line, *GLog, World);
	}

	bool LoadEngineModules()
	{
		for (const TCHAR* Name : EngineModuleNames)
		{
			if (!FModuleManager::Get().LoadModule(Name))
			{
				UE_LOG(LogLaunch, Error, TEXT("The engine module %s could not be started"), Name);
				return false;
			}
		}
		return true;
	}

	// A folder without a project file plays content only; a project file that cannot be read stops the game.
	bool ReadProjectDescriptor(FProjectDescriptor& OutProject)
	{
		const FString ProjectFile = FPaths::GetProjectFilePath();
		if (!FPaths::FileExists(ProjectFile))
		{
			UE_LOG(LogLaunch, Log, TEXT("No project file at %s: no project modules are loaded"), *ProjectFile);
			return true;
		}
		FText FailReason;
		if (!OutProject.Load(ProjectFile, FailReason))
		{
			UE_LOG(LogLaunch, Error, TEXT("The project file %s cannot be read: %s"), *ProjectFile, *FailReason.ToString());
			return false;
		}
		return true;
	}

	// The plug-ins' modules of the phase, then the project's, as the engine orders them.
	bool LoadModulesForPhase(ELoadingPhase::Type Phase, const FProjectDescriptor& Project)
	{
		bool bLoaded = IPluginManager::Get().LoadModulesForEnabledPlugins(Phase);
		TMap<FName, EModuleLoadResult> Errors;
		FModuleDescriptor::LoadModulesForPhase(Phase, Project.Modules, Errors);
		for (const TPair<FName, EModuleLoadResult>& Error : Errors)
		{
			UE_LOG(LogLaunch, Error, TEXT("The project module %s could not be started"), *Error.Key.ToString());
			bLoaded = false;
		}
		return bLoaded;
	}

	bool LoadModulesUpTo(ELoadingPhase::Type LastPhase, const FProjectDescriptor& Project)
	{
		for (int32 Phase = ELoadingPhase::EarliestPossible; Phase <= LastPhase; ++Phase)
		{
			if (!LoadModulesForPhase(ELoadingPhase::Type(Phase), Project)) { return false; }
		}
		return true;
	}

	void RequestOpenMap(const TArray<FString>& Args)
	{
		if (Args.Num() != 1)
		{
			UE_LOG(LogLaunch, Warning, TEXT("Usage: open <Map>, e.g. open Entry"));
			return;
		}
		GPendingMapName = Args[0];
	}

	// The map change: the game's world gives way to a new world with the map, as at start-up.
	UWorld* OpenMap(UWorld* OldWorld, const FString& MapName)
	{
		FString Filename;
		if (!FMapLoader::TryConvertMapNameToFilename(MapName, Filename) || !FPaths::FileExists(Filename))
		{
			UE_LOG(LogLaunch, Warning, TEXT("open: there is no map '%s'; the current map stays"), *MapName);
			return OldWorld;
		}
		FWorldContext* Context = GEngine ? GEngine->GetWorldContextFromWorld(OldWorld) : nullptr;
		if (!Context)
		{
			UE_LOG(LogLaunch, Error, TEXT("open: the world has no world context; the current map stays"));
			return OldWorld;
		}
		UGameInstance* GameInstance = OldWorld->GetGameInstance();
		OldWorld->SetGameInstance(nullptr);
		OldWorld->DestroyWorld(false);
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
		World->SetGameInstance(GameInstance);
		Context->SetCurrentWorld(World);
		FMapLoader::LoadMap(World, MapName);
		World->BeginPlay();
		// What the old map held goes now, as it does when a map is left.
		CollectGarbage();
		return World;
	}

	void ShowPrompt(bool bInteractive)
	{
		if (!bInteractive || GIsRequestingExit) { return; }
		std::fputs("> ", stdout);
		std::fflush(stdout);
	}

	// Ticks the world at a fixed step and runs console lines (the -ExecCmds ones first, then those of
	// standard input, one a frame) until quit or the end of the input.
	int32 RunGameLoop(UWorld* World, bool bInteractive)
	{
		TArray<FString> Lines;
		FString ExecCmds;
		if (FParse::Value(FCommandLine::Get(), TEXT("ExecCmds="), ExecCmds, false))
		{
			ExecCmds.ParseIntoArray(Lines, TEXT(";"), true);
		}

		FStandardInputLines Input;
		int32 NextExecCmd = 0;
		int64 Frames = 0;
		bool bInputOpen = true;
		bool bPrompted = false;
		while (!GIsRequestingExit)
		{
			if (!GPendingMapName.IsEmpty())
			{
				World = OpenMap(World, GPendingMapName);
				GPendingMapName.Reset();
			}
			World->Tick(LEVELTICK_All, FixedDeltaSeconds);
			++Frames;
			if (NextExecCmd < Lines.Num())
			{
				RunConsoleLine(Lines[NextExecCmd++], World);
				continue;
			}
			if (!bPrompted) { ShowPrompt(bInteractive); bPrompted = true; }
			FString Line;
			bool bHasLine = false;
			bInputOpen = Input.Next(Line, FixedStepMilliseconds, bHasLine);
			if (bHasLine)
			{
				RunConsoleLine(Line, World);
				bPrompted = false;
			}
			if (!bInputOpen)
			{
				if (bInteractive) { std::fputs("\n", stdout); std::fflush(stdout); }
				UE_LOG(LogLaunch, Log, TEXT("The console input has ended"));
				break;
			}
		}
		UE_LOG(LogLaunch, Log, TEXT("Exiting after %lld frames"), Frames);
		return 0;
	}

	int32 GuardedMain(const TCHAR* CommandLine)
	{
		FCommandLine::Set(CommandLine);
		FApp::SetUnattended(FParse::Param(FCommandLine::Get(), TEXT("Unattended")));

		LinkGameModules();
		FConfigCacheIni::InitializeConfigSystem();
		FProjectDescriptor Project;
		if (!LoadEngineModules() || !ReadProjectDescriptor(Project) || !LoadModulesUpTo(ELoadingPhase::PostDefault, Project))
		{
			return 1;
		}

		UE_LOG(LogLaunch, Log, TEXT("Project directory: %s"), *FPaths::ProjectDir());
		std::printf("%s\n", TCHAR_TO_UTF8(FApp::GetProjectName()));
		std::fflush(stdout);

		FAutoConsoleCommand QuitCommand(TEXT("quit"), TEXT("Ends the game."), FConsoleCommandDelegate::CreateLambda([]() { GIsRequestingExit = true; }));
		FAutoConsoleCommand ExitCommand(TEXT("exit"), TEXT("Ends the game."), FConsoleCommandDelegate::CreateLambda([]() { GIsRequestingExit = true; }));
		FAutoConsoleCommand OpenCommand(TEXT("open"), TEXT("open <Map>: leaves the current map for that one (e.g. open Entry)."), FConsoleCommandWithArgsDelegate::CreateStatic(&RequestOpenMap));

		UGameEngine* GameEngine = NewObject<UGameEngine>(GetTransientPackage());
		GameEngine->AddToRoot();
		GEngine = GameEngine;
		GameEngine->Init();
		if (!LoadModulesForPhase(ELoadingPhase::PostEngineInit, Project))
		{
			return 1;
		}

		UGameInstance* GameInstance = NewObject<UGameInstance>(GameEngine, FindGameInstanceClass());
		GameEngine->GameInstance = GameInstance;
		GameInstance->InitializeStandalone();
		UWorld* World = GameInstance->GetWorld();
		int32 ExitCode = 1;
		if (World)
		{
			GameInstance->StartGameInstance();
			LoadStartupMap(World);
			World->BeginPlay();
			const bool bInteractive = !FApp::IsUnattended() && ::isatty(STDIN_FILENO);
			ExitCode = RunGameLoop(World, bInteractive);
		}
		else
		{
			UE_LOG(LogLaunch, Error, TEXT("The game instance has no world"));
		}

		// Ends the world's play, then shuts the game instance down and destroys its world.
		GameInstance->ShutdownStandalone();
		GameEngine->GameInstance = nullptr;
		GameEngine->RemoveFromRoot();
		GameEngine->MarkPendingKill();
		GEngine = nullptr;
		CollectGarbage();

		FModuleManager::Get().UnloadModulesAtShutdown();
		FConfigCacheIni::ShutdownConfigSystem();
		return ExitCode;
	}
}

int main(int ArgC, char** ArgV)
{
	const FString CommandLine = FCommandLine::BuildFromArgV(nullptr, ArgC, ArgV, nullptr);
	return GuardedMain(*CommandLine);
}
