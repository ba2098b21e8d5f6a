#include "ModuleDescriptor.h"

#include "DescriptorJson.h"
#include "Misc/CString.h"

namespace
{
	const TCHAR* const LoadingPhaseNames[] = {
		TEXT("EarliestPossible"), TEXT("PostConfigInit"), TEXT("PostSplashScreen"), TEXT("PreEarlyLoadingScreen"),
		TEXT("PreLoadingScreen"), TEXT("PreDefault"), TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit"),
		TEXT("None")};
	static_assert(UE_ARRAY_COUNT(LoadingPhaseNames) == ELoadingPhase::Max);

	const TCHAR* const HostTypeNames[] = {
		TEXT("Runtime"), TEXT("RuntimeNoCommandlet"), TEXT("RuntimeAndProgram"), TEXT("CookedOnly"), TEXT("UncookedOnly"),
		TEXT("Developer"), TEXT("DeveloperTool"), TEXT("Editor"), TEXT("EditorNoCommandlet"), TEXT("EditorAndProgram"),
		TEXT("Program"), TEXT("ServerOnly"), TEXT("ClientOnly"), TEXT("ClientOnlyNoCommandlet")};
	static_assert(UE_ARRAY_COUNT(HostTypeNames) == EHostType::Max);

	template <SIZE_T N>
	int32 FindName(const TCHAR* const (&Names)[N], const TCHAR* Text)
	{
		for (int32 Index = 0; Text && Index < int32(N); ++Index)
		{
			if (FCString::Stricmp(Names[Index], Text) == 0) { return Index; }
		}
		return int32(N);
	}
}

ELoadingPhase::Type ELoadingPhase::FromString(const TCHAR* Text)
{
	return static_cast<Type>(FindName(LoadingPhaseNames, Text));
}

const TCHAR* ELoadingPhase::ToString(const Type Value)
{
	return Value >= 0 && Value < Max ? LoadingPhaseNames[Value] : TEXT("Unknown");
}

EHostType::Type EHostType::FromString(const TCHAR* Text)
{
	return static_cast<Type>(FindName(HostTypeNames, Text));
}

const TCHAR* EHostType::ToString(const Type Value)
{
	return Value >= 0 && Value < Max ? HostTypeNames[Value] : TEXT("Unknown");
}

FModuleDescriptor::FModuleDescriptor(const FName InName, EHostType::Type InType, ELoadingPhase::Type InLoadingPhase)
	: Name(InName), Type(InType), LoadingPhase(InLoadingPhase)
{
}

bool FModuleDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	FString NameText;
	if (!Object.TryGetStringField(TEXT("Name"), NameText) || NameText.IsEmpty())
	{
		OutFailReason = FText::FromString(TEXT("Module without a 'Name' field"));
		return false;
	}
	Name = FName(*NameText);

	FString TypeText;
	if (!Object.TryGetStringField(TEXT("Type"), TypeText))
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has no 'Type' field"), *NameText));
		return false;
	}
	Type = EHostType::FromString(*TypeText);
	if (Type == EHostType::Max)
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has an unknown 'Type' of '%s'"), *NameText, *TypeText));
		return false;
	}

	FString PhaseText;
	LoadingPhase = ELoadingPhase::Default;
	if (Object.TryGetStringField(TEXT("LoadingPhase"), PhaseText))
	{
		LoadingPhase = ELoadingPhase::FromString(*PhaseText);
		if (LoadingPhase == ELoadingPhase::Max)
		{
			OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has an unknown 'LoadingPhase' of '%s'"), *NameText, *PhaseText));
			return false;
		}
	}
	return true;
}

bool FModuleDescriptor::ReadArray(const FJsonObject& Object, const TCHAR* FieldName, TArray<FModuleDescriptor>& OutModules, FText& OutFailReason)
{
	return DescriptorJson::ReadObjectArray(Object, FieldName, OutModules, OutFailReason);
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	switch (Type)
	{
	case EHostType::Runtime:
	case EHostType::RuntimeNoCommandlet:
	case EHostType::RuntimeAndProgram:
	case EHostType::CookedOnly:
	case EHostType::ClientOnly:
	case EHostType::ClientOnlyNoCommandlet:
		return true;
	default:
		return false;
	}
}

void FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules, TMap<FName, EModuleLoadResult>& ModuleLoadErrors)
{
	for (const FModuleDescriptor& Module : Modules)
	{
		if (Module.LoadingPhase != LoadingPhase || !Module.IsLoadedInCurrentConfiguration()) { continue; }
		EModuleLoadResult Result = EModuleLoadResult::Success;
		FModuleManager::Get().LoadModuleWithFailureReason(Module.Name, Result);
		if (Result != EModuleLoadResult::Success) { ModuleLoadErrors.Add(Module.Name, Result); }
	}
}
