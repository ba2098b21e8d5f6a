#include "Interfaces/IPluginManager.h"

#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "ProjectDescriptor.h"

DEFINE_LOG_CATEGORY_STATIC(LogPluginManager, Log, All);

namespace
{
	// Plug-ins may sit in folders of folders (Plugins/Runtime/X/X.uplugin); this bounds a link cycle.
	constexpr int32 MaxPluginSearchDepth = 8;

	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(const FString& InFileName, const FPluginDescriptor& InDescriptor, EPluginLoadedFrom InLoadedFrom)
			: Name(FPaths::GetBaseFilename(InFileName))
			, FileName(InFileName)
			, BaseDir(FPaths::GetPath(InFileName))
			, Descriptor(InDescriptor)
			, LoadedFrom(InLoadedFrom)
		{
		}

		virtual const FString& GetName() const override { return Name; }
		virtual const FString& GetFriendlyName() const override { return Descriptor.FriendlyName.IsEmpty() ? Name : Descriptor.FriendlyName; }
		virtual const FString& GetDescriptorFileName() const override { return FileName; }
		virtual FString GetBaseDir() const override { return BaseDir; }
		virtual FString GetContentDir() const override { return BaseDir / TEXT("Content"); }
		virtual FString GetMountedAssetPath() const override { return TEXT("/") + Name + TEXT("/"); }
		virtual bool IsEnabled() const override { return bEnabled; }
		virtual bool CanContainContent() const override { return Descriptor.bCanContainContent; }
		virtual EPluginLoadedFrom GetLoadedFrom() const override { return LoadedFrom; }
		virtual const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }

		bool bEnabled = false;

	private:
		FString Name;
		FString FileName;
		FString BaseDir;
		FPluginDescriptor Descriptor;
		EPluginLoadedFrom LoadedFrom;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		FPluginManager() { RefreshPluginsList(); }

		virtual void RefreshPluginsList() override
		{
			Plugins.Reset();
			DiscoverIn(FPaths::EnginePluginsDir(), EPluginLoadedFrom::Engine);
			DiscoverIn(FPaths::ProjectPluginsDir(), EPluginLoadedFrom::Project);
			ApplyProjectReferences();
		}

		virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (Plugin->GetName() == Name) { return Plugin; }
			}
			return nullptr;
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (Plugin->IsEnabled()) { Result.Add(Plugin); }
			}
			return Result;
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const override
		{
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (Plugin->IsEnabled() && Plugin->CanContainContent()) { Result.Add(Plugin); }
			}
			return Result;
		}

		virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() override
		{
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : Plugins) { Result.Add(Plugin); }
			return Result;
		}

		virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) override
		{
			bool bAllLoaded = true;
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (!Plugin->IsEnabled()) { continue; }
				TMap<FName, EModuleLoadResult> Errors;
				FModuleDescriptor::LoadModulesForPhase(LoadingPhase, Plugin->GetDescriptor().Modules, Errors);
				for (const TPair<FName, EModuleLoadResult>& Error : Errors)
				{
					UE_LOG(LogPluginManager, Error, TEXT("Plug-in '%s' failed to load because its module '%s' could not be loaded (%s)"), *Plugin->GetName(),
						*Error.Key.ToString(), Error.Value == EModuleLoadResult::FileNotFound ? TEXT("it is not linked into this program") : TEXT("it failed to start"));
					bAllLoaded = false;
				}
			}
			return bAllLoaded;
		}

	private:
		void DiscoverIn(const FString& PluginsDir, EPluginLoadedFrom LoadedFrom)
		{
			if (!IFileManager::Get().DirectoryExists(*PluginsDir)) { return; }
			TArray<FString> Folders;
			IFileManager::Get().FindFiles(Folders, *(PluginsDir / TEXT("*")), false, true);
			for (const FString& Folder : Folders)
			{
				DiscoverInFolder(PluginsDir / Folder, LoadedFrom, 1);
			}
		}

		// A folder holding a descriptor is a plug-in; any other folder may group plug-ins below it.
		void DiscoverInFolder(const FString& Folder, EPluginLoadedFrom LoadedFrom, int32 Depth)
		{
			TArray<FString> Descriptors;
			IFileManager::Get().FindFiles(Descriptors, *(Folder / TEXT("*.uplugin")), true, false);
			if (Descriptors.Num() > 0)
			{
				for (const FString& Descriptor : Descriptors) { AddPlugin(Folder / Descriptor, LoadedFrom); }
				return;
			}
			if (Depth >= MaxPluginSearchDepth) { return; }
			TArray<FString> Folders;
			IFileManager::Get().FindFiles(Folders, *(Folder / TEXT("*")), false, true);
			for (const FString& Child : Folders)
			{
				DiscoverInFolder(Folder / Child, LoadedFrom, Depth + 1);
			}
		}

		void AddPlugin(const FString& FileName, EPluginLoadedFrom LoadedFrom)
		{
			FPluginDescriptor Descriptor;
			FText FailReason;
			if (!Descriptor.Load(FileName, FailReason))
			{
				UE_LOG(LogPluginManager, Warning, TEXT("Plug-in descriptor '%s' skipped: %s"), *FileName, *FailReason.ToString());
				return;
			}
			TSharedRef<FPlugin> Plugin = MakeShared<FPlugin>(FileName, Descriptor, LoadedFrom);
			for (int32 Index = 0; Index < Plugins.Num(); ++Index)
			{
				if (Plugins[Index]->GetName() != Plugin->GetName()) { continue; }
				// A project's plug-in replaces the engine's of the same name; two in one place keep the first.
				if (Plugins[Index]->GetLoadedFrom() == EPluginLoadedFrom::Engine && LoadedFrom == EPluginLoadedFrom::Project)
				{
					Plugins[Index] = Plugin;
				}
				else
				{
					UE_LOG(LogPluginManager, Warning, TEXT("Plug-in '%s' found twice; '%s' skipped"), *Plugin->GetName(), *FileName);
				}
				return;
			}
			Plugins.Add(Plugin);
		}

		// Plug-ins are on unless their descriptor says otherwise; the project's "Plugins" list overrides both.
		void ApplyProjectReferences()
		{
			for (const TSharedRef<FPlugin>& Plugin : Plugins) { Plugin->bEnabled = Plugin->GetDescriptor().bEnabledByDefault; }

			FString ProjectFile = FPaths::GetProjectFilePath();
			if (!IFileManager::Get().FileExists(*ProjectFile))
			{
				TArray<FString> Found;
				IFileManager::Get().FindFiles(Found, *(FPaths::ProjectDir() / TEXT("*.uproject")), true, false);
				if (Found.Num() == 0) { return; }
				ProjectFile = FPaths::ProjectDir() / Found[0];
			}
			FProjectDescriptor Project;
			FText FailReason;
			if (!Project.Load(ProjectFile, FailReason))
			{
				UE_LOG(LogPluginManager, Warning, TEXT("Project descriptor '%s' not read: %s"), *ProjectFile, *FailReason.ToString());
				return;
			}
			for (const FPluginReferenceDescriptor& Reference : Project.Plugins)
			{
				bool bFound = false;
				for (const TSharedRef<FPlugin>& Plugin : Plugins)
				{
					if (Plugin->GetName() == Reference.Name)
					{
						Plugin->bEnabled = Reference.bEnabled;
						bFound = true;
					}
				}
				if (!bFound && Reference.bEnabled)
				{
					UE_LOG(LogPluginManager, Warning, TEXT("Project '%s' enables plug-in '%s', which was not found"), *ProjectFile, *Reference.Name);
				}
			}
		}

		TArray<TSharedRef<FPlugin>> Plugins;
	};
}

IPluginManager& IPluginManager::Get()
{
	static FPluginManager Manager;
	return Manager;
}
