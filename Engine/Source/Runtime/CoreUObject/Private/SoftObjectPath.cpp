/*
 * Holds object references as text, so that they can name objects that are not loaded. SetPath
 * splits the text at the first colon into asset path and subpath, and ToString joins them again
 * for the global find and load functions. FSoftObjectPtr puts a cache in front: Get only finds,
 * LoadSynchronous also loads.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object) { SetPath(Object->GetPathName()); }
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	// Comes first so that empty text or "None" leaves a null path.
	Reset();
	FString Trimmed = Path.TrimStartAndEnd();
	if (Trimmed.IsEmpty() || Trimmed == TEXT("None")) { return; }
	// The exported reference form Class'/Path.Object'.
	const int32 Quote = Trimmed.Find(TEXT("'"));
	// The length test makes sure that the closing quote is not the opening one itself.
	if (Quote != INDEX_NONE && Trimmed.Len() > Quote + 1 && Trimmed[Trimmed.Len() - 1] == TEXT('\''))
	{
		Trimmed = Trimmed.Mid(Quote + 1, Trimmed.Len() - Quote - 2);
	}
	const int32 Colon = Trimmed.Find(TEXT(":"));
	if (Colon != INDEX_NONE)
	{
		// "/Game/Map.Map:Level.Actor" gives "/Game/Map.Map" and "Level.Actor"; GetLongPackageName
		// then returns "/Game/Map" and GetAssetName "Map".
		AssetPathString = Trimmed.Left(Colon);
		SubPathString = Trimmed.Mid(Colon + 1);
	}
	else
	{
		AssetPathString = Trimmed;
	}
}

FString FSoftObjectPath::ToString() const
{
	return SubPathString.IsEmpty() ? AssetPathString : AssetPathString + TEXT(":") + SubPathString;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	const int32 Dot = AssetPathString.Find(TEXT("."));
	return Dot == INDEX_NONE ? AssetPathString : AssetPathString.Left(Dot);
}

FString FSoftObjectPath::GetAssetName() const
{
	const int32 Dot = AssetPathString.Find(TEXT("."));
	return Dot == INDEX_NONE ? FString() : AssetPathString.Mid(Dot + 1);
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	return IsNull() ? nullptr : StaticLoadObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* Object = Cached.Get()) { return Object; }
	UObject* Object = Path.ResolveObject();
	// A failed lookup stores null, so the next call tries again.
	Cached = Object;
	return Object;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Object = Get()) { return Object; }
	UObject* Object = Path.TryLoad();
	Cached = Object;
	return Object;
}
