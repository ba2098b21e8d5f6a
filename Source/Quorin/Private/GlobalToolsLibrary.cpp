#include "GlobalToolsLibrary.h"

#include "QuorinPaths.h"

#include "Components/SceneCaptureComponent2D.h"
#include "Engine/GameInstance.h"
#include "Engine/TextureRenderTarget2D.h"
#include "GameFramework/Actor.h"
#include "Internationalization/Regex.h"
#include "Logging/LogMacros.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Math/Color.h"
#include "Misc/CString.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/NameTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGlobalTools, Log, All);

namespace
{
	const TCHAR* const ProjectSettingsSection = TEXT("/Script/EngineSettings.GeneralProjectSettings");
	const TCHAR* const ServiceFileName = TEXT("Env");
	const TCHAR* const ServiceSection = TEXT("URI");

	constexpr int32 ScreenshotWidth = 1028;
	constexpr int32 ScreenshotHeight = 512;

	// The config directory + FileName + ".ini", collapsed so that every spelling of one file shares one
	// cache entry. Absolute names and names that leave the directory are refused, so outside input
	// cannot choose an arbitrary file. False too while there is no config cache.
	bool MakeConfigPath(const FString& FileName, FString& OutPath)
	{
		return GConfig && QuorinPaths::MakePathInsideDirectory(FPaths::ProjectConfigDir(), FileName + TEXT(".ini"), OutPath);
	}

	// The cached file a writer may change; null when the name is refused, a key or section name could
	// add lines, or the file exists but could not be read (writing would lose it).
	FConfigFile* FindWritableConfigFile(const FString& Section, const FString& Key, const FString& FileName, FString& OutPath)
	{
		if (!MakeConfigPath(FileName, OutPath))
		{
			return nullptr;
		}
		if (!FConfigFile::IsValidSectionName(Section) || !FConfigFile::IsValidKeyName(Key))
		{
			return nullptr;
		}
		FConfigFile* File = GConfig->Find(OutPath, true);
		return File && !File->NoSave ? File : nullptr;
	}

	// Writes the file when it differs from what is on disk; true when the file on disk holds the cache.
	bool FlushConfigFile(FConfigFile& File, const FString& Path)
	{
		if (!File.Dirty && !FPaths::FileExists(Path))
		{
			File.Dirty = true;
		}
		return !File.Dirty || GConfig->Flush(false, Path);
	}

	FString ReadProjectSetting(const TCHAR* Key)
	{
		FString Value;
		if (!GConfig || GGameIni.IsEmpty() || !GConfig->GetString(ProjectSettingsSection, Key, Value, GGameIni))
		{
			Value.Reset();
		}
		return Value;
	}

	FString ReadServiceAddress(const TCHAR* Key)
	{
		FString Value;
		UGlobalToolsLibrary::ReadStringToConfigFile(ServiceSection, Key, ServiceFileName, Value);
		return Value;
	}
}

FString UGlobalToolsLibrary::GetProjectName()
{
	return ReadProjectSetting(TEXT("ProjectName"));
}

FString UGlobalToolsLibrary::GetProjectVersion()
{
	return ReadProjectSetting(TEXT("ProjectVersion"));
}

FString UGlobalToolsLibrary::GetAPIBaseURL()
{
	return ReadServiceAddress(TEXT("API_URI"));
}

FString UGlobalToolsLibrary::GetMobilePatchingBaseURL()
{
	return ReadServiceAddress(TEXT("MOBILE_PATCH_URI"));
}

FString UGlobalToolsLibrary::GetSupportBaseURL()
{
	return ReadServiceAddress(TEXT("SUPPORT_URI"));
}

bool UGlobalToolsLibrary::WriteStringToConfigFile(const FString Section, const FString Key, const FString Value, const FString FileName)
{
	FString Path;
	FConfigFile* File = FindWritableConfigFile(Section, Key, FileName, Path);
	if (!File)
	{
		return false;
	}
	GConfig->SetString(*Section, *Key, *Value, Path);
	return FlushConfigFile(*File, Path);
}

bool UGlobalToolsLibrary::WriteStringArrayToConfigFile(const FString Section, const FString Key, const TArray<FString> Values, const FString FileName)
{
	FString Path;
	FConfigFile* File = FindWritableConfigFile(Section, Key, FileName, Path);
	if (!File)
	{
		return false;
	}
	GConfig->SetArray(*Section, *Key, Values, Path);
	return FlushConfigFile(*File, Path);
}

bool UGlobalToolsLibrary::ReadStringToConfigFile(const FString Section, const FString Key, const FString FileName, FString& Value)
{
	FString Path;
	if (!MakeConfigPath(FileName, Path))
	{
		return false;
	}
	return GConfig->GetString(*Section, *Key, Value, Path);
}

bool UGlobalToolsLibrary::ReadStringArrayToConfigFile(const FString Section, const FString Key, const FString FileName, TArray<FString>& Values)
{
	FString Path;
	if (!MakeConfigPath(FileName, Path))
	{
		return false;
	}
	GConfig->GetArray(*Section, *Key, Values, Path);
	return true;
}

bool UGlobalToolsLibrary::ReadIntArrayToConfigFile(const FString Section, const FString Key, const FString FileName, TArray<int32>& Values)
{
	FString Path;
	if (!MakeConfigPath(FileName, Path))
	{
		return false;
	}
	TArray<FString> Texts;
	GConfig->GetArray(*Section, *Key, Texts, Path);
	Values.Reserve(Values.Num() + Texts.Num());
	for (const FString& Text : Texts)
	{
		Values.Add(FCString::Strtoi(*Text, nullptr, 10));
	}
	return true;
}

bool UGlobalToolsLibrary::ReloadConfigFile(const FString FileName)
{
	FString Path;
	if (!MakeConfigPath(FileName, Path))
	{
		return false;
	}
	if (!FPaths::FileExists(Path))
	{
		UE_LOG(LogGlobalTools, Error, TEXT("The Config File at '%s' doesn't exist."), *Path.ReplaceCharWithEscapedChar());
		return false;
	}
	// False when the file exists but cannot be read; the cache then never writes it.
	return GConfig->LoadFile(Path);
}

bool UGlobalToolsLibrary::RegexMatch(const FString& Str, const FString& Pattern, TArray<FString>& Result)
{
	const FRegexPattern CompiledPattern(Pattern);
	FRegexMatcher Matcher(CompiledPattern, Str);
	if (Matcher.FindNext())
	{
		// Groups past the pattern's last one are empty, so two empty groups in a row always end the walk.
		for (int32 GroupIndex = 0;; ++GroupIndex)
		{
			FString Group = Matcher.GetCaptureGroup(GroupIndex);
			if (GroupIndex > 0 && Group.IsEmpty() && Result.Last().IsEmpty())
			{
				Result.Pop();
				break;
			}
			Result.Add(MoveTemp(Group));
		}
	}
	return Result.Num() > 0;
}

UMaterialInstanceDynamic* UGlobalToolsLibrary::SetScreenshotMaterial(USceneCaptureComponent2D* sceneCaptureComponent, UMaterial* material)
{
	AActor* Owner = sceneCaptureComponent ? sceneCaptureComponent->GetOwner() : nullptr;
	UGameInstance* GameInstance = Owner ? Owner->GetGameInstance() : nullptr;
	// Like the rest of the module's tools, a call without what it needs answers null and logs nothing.
	if (!GameInstance || !material)
	{
		return nullptr;
	}

	UTextureRenderTarget2D* RenderTarget = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	RenderTarget->ClearColor = FLinearColor(0.f, 0.f, 1.f, 1.f);
	RenderTarget->InitAutoFormat(ScreenshotWidth, ScreenshotHeight);
	sceneCaptureComponent->TextureTarget = RenderTarget;
	sceneCaptureComponent->CaptureSceneDeferred();

	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(material, GameInstance);
	if (Instance)
	{
		Instance->SetTextureParameterValue(FName(TEXT("Texture")), RenderTarget);
	}
	return Instance;
}
