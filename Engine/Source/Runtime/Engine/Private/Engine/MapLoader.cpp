/*
 * Turns a map name into a file, reads its JSON and spawns the actors it lists into a given world.
 * LoadMap resolves the name, reads the text and hands it to LoadMapFromString, which can also be
 * called directly with text from elsewhere. Loading has two phases: ParseActors checks the whole
 * text and resolves classes and properties without touching the world, then the entries are
 * spawned and their values imported. A failure in the second phase destroys the actors spawned so
 * far.
 */
#include "Engine/MapLoader.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogMapLoader, Log, All);

// The map format (Content/Maps/<Name>.map.json):
//   {"Actors": [{"Class": "/Script/Engine.Actor", "Name": "Door", "Properties": {"Prop": "text form"}}]}
// "Name" and "Properties" are optional; each property value is the property's text form (a JSON
// string, or a number or boolean written as its text), applied with FProperty::ImportText. Actors are
// spawned in file order. Any error (bad JSON, unknown class, non-actor class, unknown property,
// unreadable value) leaves the world as it was.

namespace
{
	// One parsed actor, with its class and properties already resolved. Values keeps text because
	// the conversion needs the memory of a spawned actor to write into.
	struct FMapActorEntry
	{
		UClass* Class = nullptr;
		FName Name;
		TArray<TPair<FProperty*, FString>> Values;
	};

	// The property's text form of a JSON scalar; false for arrays, objects and null.
	bool JsonValueToText(const FJsonValue& Value, FString& OutText)
	{
		switch (Value.Type)
		{
		case EJson::String:
		case EJson::Number:
		case EJson::Boolean:
			return Value.TryGetString(OutText);
		default:
			return false;
		}
	}

	// Stops at the first error and names the actor by its zero-based index, so a fault in the
	// third entry reads Actors[2]. OutEntries may already hold earlier entries when this returns
	// false, so callers must use it only on success.
	bool ParseActors(const FString& MapText, TArray<FMapActorEntry>& OutEntries, FString& OutError)
	{
		TSharedPtr<FJsonObject> Root;
		const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(MapText);
		if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
		{
			OutError = FString::Printf(TEXT("not valid JSON: %s"), *Reader->GetErrorMessage());
			return false;
		}
		// Points into the array held by Root, so it is valid only while Root is alive.
		const TArray<TSharedPtr<FJsonValue>>* Actors = nullptr;
		if (!Root->TryGetArrayField(TEXT("Actors"), Actors))
		{
			OutError = TEXT("no \"Actors\" array");
			return false;
		}
		OutEntries.Reserve(Actors->Num());
		for (int32 Index = 0; Index < Actors->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& ActorValue = (*Actors)[Index];
			const TSharedPtr<FJsonObject>* ActorObject = nullptr;
			if (!ActorValue.IsValid() || !ActorValue->TryGetObject(ActorObject) || !ActorObject || !ActorObject->IsValid())
			{
				OutError = FString::Printf(TEXT("Actors[%d] is not an object"), Index);
				return false;
			}
			FString ClassPath;
			if (!(*ActorObject)->TryGetStringField(TEXT("Class"), ClassPath) || ClassPath.IsEmpty())
			{
				OutError = FString::Printf(TEXT("Actors[%d] has no \"Class\""), Index);
				return false;
			}
			FMapActorEntry Entry;
			Entry.Class = FindObject<UClass>(ANY_PACKAGE, *ClassPath);
			// Content classes (script-class assets) are loaded on first use; native ones are already there.
			if (!Entry.Class && !ClassPath.StartsWith(TEXT("/Script/")))
			{
				Entry.Class = StaticLoadClass(AActor::StaticClass(), nullptr, *ClassPath);
			}
			// FindObject accepts a class of any kind, so the actor check is needed here even
			// though StaticLoadClass is given the base class. Abstract classes are turned away
			// now, before anything has been spawned.
			if (!Entry.Class || !Entry.Class->IsChildOf(AActor::StaticClass()) || Entry.Class->HasAnyClassFlags(CLASS_Abstract))
			{
				OutError = FString::Printf(TEXT("Actors[%d]: '%s' is not a class of actor that can be spawned"), Index, *ClassPath);
				return false;
			}
			FString Name;
			// A missing or empty name is no error; Entry.Name then keeps its default, the none
			// name.
			if ((*ActorObject)->TryGetStringField(TEXT("Name"), Name) && !Name.IsEmpty()) { Entry.Name = FName(*Name); }

			const TSharedPtr<FJsonObject>* Properties = nullptr;
			if ((*ActorObject)->HasField(TEXT("Properties")))
			{
				// The field is known to exist at this point, so failing to read it as an object
				// means it has the wrong type. Leaving the field out is fine and gives an actor
				// with no values to import.
				if (!(*ActorObject)->TryGetObjectField(TEXT("Properties"), Properties) || !Properties || !Properties->IsValid())
				{
					OutError = FString::Printf(TEXT("Actors[%d]: \"Properties\" is not an object"), Index);
					return false;
				}
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Pair : (*Properties)->Values)
				{
					// Looked up on the resolved class, so an unknown property fails the map before
					// the first spawn.
					FProperty* Property = Entry.Class->FindPropertyByName(FName(*Pair.Key));
					FString Text;
					if (!Property)
					{
						OutError = FString::Printf(TEXT("Actors[%d]: %s has no property '%s'"), Index, *Entry.Class->GetName(), *Pair.Key);
						return false;
					}
					if (!Pair.Value.IsValid() || !JsonValueToText(*Pair.Value, Text))
					{
						OutError = FString::Printf(TEXT("Actors[%d]: the value of '%s' is not a string, number or boolean"), Index, *Pair.Key);
						return false;
					}
					Entry.Values.Emplace(Property, MoveTemp(Text));
				}
			}
			OutEntries.Add(MoveTemp(Entry));
		}
		return true;
	}
}

const TCHAR* FMapLoader::GetMapFileExtension()
{
	return TEXT(".map.json");
}

// Accepts three forms: "Entry", "/Game/Maps/Entry" and "/Game/Maps/Entry.Entry" all end up as the
// package /Game/Maps/Entry. The object suffix is cut before the prefix is added, so the conversion
// gets a plain package name. The result says whether the name maps to a path, not whether the file
// exists.
bool FMapLoader::TryConvertMapNameToFilename(const FString& MapName, FString& OutFilename)
{
	FString PackageName = MapName;
	// "/Game/Maps/Entry.Entry" names the map's object; the file is the package's.
	if (PackageName.Contains(TEXT("."))) { PackageName = FPackageName::ObjectPathToPackageName(PackageName); }
	// A short name is looked for among the project's maps.
	if (!PackageName.StartsWith(TEXT("/"))) { PackageName = FString(TEXT("/Game/Maps/")) + PackageName; }
	return FPackageName::TryConvertLongPackageNameToFilename(PackageName, OutFilename, GetMapFileExtension());
}

// SourceName is used only in log lines. OutError is optional and is written only on failure, so a
// caller must not expect it to be cleared on success.
bool FMapLoader::LoadMapFromString(UWorld* World, const FString& MapText, const FString& SourceName, FString* OutError)
{
	FString Error;
	TArray<FMapActorEntry> Entries;
	bool bLoaded = World != nullptr;
	if (!World) { Error = TEXT("no world to load into"); }
	// The short circuit skips parsing when there is no world, which keeps the error set just
	// above.
	bLoaded = bLoaded && ParseActors(MapText, Entries, Error);

	TArray<AActor*> Spawned;
	for (int32 Index = 0; bLoaded && Index < Entries.Num(); ++Index)
	{
		const FMapActorEntry& Entry = Entries[Index];
		FActorSpawnParameters Parameters;
		Parameters.Name = Entry.Name;
		AActor* Actor = World->SpawnActor(Entry.Class, Parameters);
		if (!Actor)
		{
			Error = FString::Printf(TEXT("Actors[%d]: %s could not be spawned"), Index, *Entry.Class->GetName());
			bLoaded = false;
			break;
		}
		// Recorded before its values are imported, so an actor whose import fails is also
		// destroyed in the cleanup below.
		Spawned.Add(Actor);
		for (const TPair<FProperty*, FString>& Value : Entry.Values)
		{
			// Values are written after SpawnActor has returned, so code that runs during the spawn
			// does not see them yet.
			if (!Value.Key->ImportText(*Value.Value, Value.Key->ContainerPtrToValuePtr<void>(Actor), 0, Actor))
			{
				Error = FString::Printf(TEXT("Actors[%d]: '%s' is not a value of %s"), Index, *Value.Value, *Value.Key->GetName());
				bLoaded = false;
				// Leaves only the loop over values; the outer loop ends because its condition
				// tests bLoaded.
				break;
			}
		}
	}

	if (!bLoaded)
	{
		for (AActor* Actor : Spawned) { Actor->Destroy(); }
		UE_LOG(LogMapLoader, Error, TEXT("Map %s: %s; nothing was loaded"), *SourceName, *Error);
		if (OutError) { *OutError = Error; }
		return false;
	}
	UE_LOG(LogMapLoader, Log, TEXT("Map %s: %d actors"), *SourceName, Spawned.Num());
	return true;
}

// A bad name or unreadable file returns before either delegate fires. Once PreLoadMap has been
// broadcast, PostLoadMapWithWorld always follows, even when the load fails.
bool FMapLoader::LoadMap(UWorld* World, const FString& MapName)
{
	FString Filename;
	if (!TryConvertMapNameToFilename(MapName, Filename))
	{
		UE_LOG(LogMapLoader, Error, TEXT("'%s' is not a map name under a content root; nothing was loaded"), *MapName);
		return false;
	}
	FString MapText;
	if (!FFileHelper::LoadFileToString(MapText, *Filename))
	{
		UE_LOG(LogMapLoader, Error, TEXT("Map %s: the file %s cannot be read; nothing was loaded"), *MapName, *Filename);
		return false;
	}

	FCoreUObjectDelegates::PreLoadMap.Broadcast(MapName);
	const bool bLoaded = LoadMapFromString(World, MapText, Filename);
	if (bLoaded)
	{
		UE_LOG(LogMapLoader, Log, TEXT("Loaded map %s"), *MapName);
	}
	// A null world tells listeners that the load they were warned about did not succeed.
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(bLoaded ? World : nullptr);
	return bLoaded;
}
