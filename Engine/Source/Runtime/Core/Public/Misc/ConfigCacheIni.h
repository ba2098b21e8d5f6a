#pragma once

// The configuration cache: ini files read into memory, queried and changed by section and key,
// and written back on Flush. GConfig is the process's cache; it is null until the launcher calls
// FConfigCacheIni::InitializeConfigSystem().
//
// Ini syntax: "[Section]" lines; "Key=Value" sets a key; "+Key=Value" adds a value unless present;
// ".Key=Value" always adds one; "-Key=Value" removes that value; "!Key" clears the key; lines
// starting with ';' or '#' are comments. Keys and section names ignore case. A value in double
// quotes may use the escapes \" \\ \n \r \t. Values are quoted and escaped on write whenever
// needed, so that any value reads back unchanged and can never start a new line, key or section.
// Comments are not kept when a file is written.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"

// One value of a key.
class FConfigValue
{
public:
	FConfigValue() = default;
	FConfigValue(const FString& InValue) : SavedValue(InValue) {}
	FConfigValue(FString&& InValue) : SavedValue(MoveTemp(InValue)) {}
	FConfigValue(const TCHAR* InValue) : SavedValue(InValue) {}

	const FString& GetValue() const { return SavedValue; }
	const FString& GetSavedValue() const { return SavedValue; }

	// Values are data: they compare with case.
	bool operator==(const FConfigValue& Other) const { return SavedValue.Equals(Other.SavedValue, ESearchCase::CaseSensitive); }
	bool operator!=(const FConfigValue& Other) const { return !(*this == Other); }

private:
	FString SavedValue;
};

// The keys of one section, in file order; a key may hold several values (an array).
class FConfigSection : public TMultiMap<FString, FConfigValue>
{
public:
	// The values of Key in order.
	CORE_API void GetValues(const FString& Key, TArray<FString>& OutValues) const;
	// Replaces every value of Key by Values, at the position of its first value (or at the end).
	// Returns whether anything changed.
	CORE_API bool SetValues(const FString& Key, const TArray<FString>& Values);
};

// One ini file: its sections in file order.
class FConfigFile : public TMap<FString, FConfigSection>
{
public:
	// Changed since it was read or written.
	bool Dirty = false;
	// Never written back: set when the file exists but could not be read.
	bool NoSave = false;
	// The path the file is read from and written to.
	FString Name;

	// Replaces the contents with the file on disk. False if the file is missing (the contents are
	// then empty) or cannot be read (NoSave is then set, so the file is never overwritten).
	CORE_API bool Read(const FString& Filename);
	// Writes the contents (atomically); false, and logged, if it cannot be written or NoSave is set.
	CORE_API bool Write(const FString& Filename);

	// Parses ini text into this file, applying each line to what is already there.
	CORE_API void ProcessInputFileContents(const FString& Contents);
	// The ini text of the contents, one "\n" per line.
	CORE_API FString GenerateText() const;

	CORE_API bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	CORE_API int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;
	CORE_API void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	CORE_API void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value);

	// Keys must be non-empty, free of '=' and line breaks, without spaces or tabs at either end, and
	// must not start with a character the syntax gives a meaning ("[;#+-.!"); section names must be
	// non-empty and free of line breaks. The reader skips keys that break these rules.
	static CORE_API bool IsValidKeyName(const FString& Key);
	static CORE_API bool IsValidSectionName(const FString& Section);
	// The text written after "Key=" for Value: as is when that reads back the same, else quoted.
	static CORE_API FString EscapeValue(const FString& Value);
};

class FConfigCacheIni
{
public:
	CORE_API FConfigCacheIni();
	CORE_API ~FConfigCacheIni();
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	// Creates GConfig and loads Default{Engine,Game,Input,Editor}.ini from FPaths::ProjectConfigDir(),
	// setting GEngineIni, GGameIni, GInputIni and GEditorIni to their full paths. Missing files start
	// empty (and are created by a later Flush).
	static CORE_API void InitializeConfigSystem();
	// Deletes GConfig without writing anything and clears the file-name globals.
	static CORE_API void ShutdownConfigSystem();

	// The cached file; a file not yet cached is read from disk first. Null if it does not exist
	// (unless bCreateIfNotFound). Filename is a path, or "Engine", "Game", "Input" or "Editor".
	CORE_API FConfigFile* Find(const FString& Filename, bool bCreateIfNotFound = false);
	// Re-reads the file from disk, replacing the cached copy (unsaved changes are lost).
	CORE_API bool LoadFile(const FString& Filename);
	// Drops the cached copy without writing it.
	CORE_API void UnloadFile(const FString& Filename);
	// Writes the file if it is dirty and returns whether it was written; with no file name,
	// writes every dirty file and returns whether all of them were written. bRemoveFromCache
	// then drops the written (or clean) files from the cache.
	CORE_API bool Flush(bool bRemoveFromCache, const FString& Filename = FString());
	CORE_API void GetFilenames(TArray<FString>& OutFilenames) const;

	CORE_API bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	// Empties Value, then fills it with the key's values in order; returns their number.
	CORE_API int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename);
	// "True", "Yes", "On" (any case) and non-zero numbers are true.
	CORE_API bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	CORE_API bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	CORE_API bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	CORE_API bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	CORE_API bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	// "Key=Value" lines of the section, in order.
	CORE_API bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	CORE_API bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);
	CORE_API bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	// The section itself; Force creates it (and the file entry) when missing. Unless Const, the file
	// is marked dirty, since the caller may change the section.
	CORE_API FConfigSection* GetSectionPrivate(const TCHAR* Section, bool Force, bool Const, const FString& Filename);

	// Setters create the file entry, section and key as needed and mark the file dirty when the
	// value changes. Invalid key or section names are refused with a warning.
	CORE_API void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	// Replaces every earlier value of the key.
	CORE_API void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	CORE_API void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	CORE_API void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	CORE_API void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename);
	CORE_API void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	CORE_API void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);

	// Removes every value of the key; true if there was one.
	CORE_API bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	// Removes the section with its keys; true if it existed.
	CORE_API bool EmptySection(const TCHAR* Section, const FString& Filename);

private:
	FString ResolveFilename(const FString& Filename) const;
	const FConfigSection* FindSection(const TCHAR* Section, const FString& Filename);

	TMap<FString, FConfigFile*> Files;
};

// The process's configuration cache; null before start-up and after shut-down.
extern CORE_API FConfigCacheIni* GConfig;

// Full paths of the engine, game, input and editor configuration files (set by start-up).
extern CORE_API FString GEngineIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GInputIni;
extern CORE_API FString GEditorIni;
