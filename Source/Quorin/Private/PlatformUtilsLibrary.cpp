/*
 * Tells platforms apart by comparing the engine's platform name without regard to case, and holds
 * two global values for the Comm_ functions. Each of those first asks for a delayed reset and then
 * returns its value, which the request itself does not change.
 */
#include "PlatformUtilsLibrary.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CString.h"
#include "TimerManager.h"

#include <initializer_list>

// Both globals have external linkage, so their names must stay unique across the module.
bool returnedBoolHold = false;
FString returnedStringHold_Global;

namespace
{
	bool PlatformNameIsOneOf(const FString& Name, std::initializer_list<const TCHAR*> Candidates)
	{
		for (const TCHAR* Candidate : Candidates)
		{
			if (FCString::Stricmp(*Name, Candidate) == 0)
			{
				return true;
			}
		}
		return false;
	}
}

bool UPlatformUtilsLibrary::IsHTML5Platform()
{
	return PlatformNameIsOneOf(UGameplayStatics::GetPlatformName(), {TEXT("HTML5")});
}

bool UPlatformUtilsLibrary::IsPCPlatform()
{
	return PlatformNameIsOneOf(UGameplayStatics::GetPlatformName(), {TEXT("Windows"), TEXT("Mac")});
}

bool UPlatformUtilsLibrary::IsMobilePlatform(FString& PlatformName_out)
{
	FString Name = UGameplayStatics::GetPlatformName();
	if (!PlatformNameIsOneOf(Name, {TEXT("IOS"), TEXT("Android")}))
	{
		return false;
	}
	// Written only on a match, in the engine's own spelling; otherwise the caller's string stays
	// as it was.
	PlatformName_out = MoveTemp(Name);
	return true;
}

bool UPlatformUtilsLibrary::Comm_OpenSavForm()
{
	ResetGlobalCommVariables();
	return returnedBoolHold;
}

FString UPlatformUtilsLibrary::Comm_GetAccessJWTFromJS()
{
	ResetGlobalCommVariables();
	return returnedStringHold_Global;
}

void UPlatformUtilsLibrary::ResetGlobalCommVariables()
{
	ResetGlobalCommVariables(GEngine ? GEngine->GetWorld() : nullptr);
}

void UPlatformUtilsLibrary::ResetGlobalCommVariables(UWorld* World)
{
	static const FName DelegateName(TEXT("ResetGlobalCommVariables_Delegate"));
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	// The function is content's: a game instance without it gets no timer rather than one that
	// would only report a missing function when it fires.
	if (!GameInstance || !GameInstance->FindFunction(DelegateName))
	{
		return;
	}
	FTimerDelegate Delegate;
	Delegate.BindUFunction(GameInstance, DelegateName);
	FTimerHandle LocalHandle;
	// Fires once after 3 seconds: false means no loop, and a negative first delay means the rate
	// is used. The handle is dropped, so each call adds its own timer.
	World->GetTimerManager().SetTimer(LocalHandle, Delegate, 3.0f, false, -1.0f);
}
