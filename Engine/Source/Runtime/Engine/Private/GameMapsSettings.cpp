/*
 * Returns the default map's package, cutting /Game/Start.Start to /Game/Start.
 */
#include "GameMapsSettings.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

FString UGameMapsSettings::GetGameDefaultMap()
{
	const FString& Path = GetDefault<UGameMapsSettings>()->GameDefaultMap;
	return Path.Contains(TEXT(".")) ? FPackageName::ObjectPathToPackageName(Path) : Path;
}
