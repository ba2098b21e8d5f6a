/*
 * Loads ini files into sections of keys and values, lets callers read and edit them, and writes
 * back those that changed. InitializeConfigSystem builds the GConfig cache; section and key calls
 * reach a file through Find, which resolves short names such as "Engine", reads the file on first
 * use and keeps it. ProcessInputFileContents and GenerateText are a pair: what one writes the
 * other must read back, and the rules for keys, sections and quoting exist for that. Edits set
 * Dirty, and Flush saves the dirty files. NoSave blocks writing a file that exists but could not
 * be read.
 */
#include "Misc/ConfigCacheIni.h"

#include <charconv>

#include "FileSystemInternal.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

// Null until InitializeConfigSystem runs and again after ShutdownConfigSystem.
FConfigCacheIni* GConfig = nullptr;
// These four paths are empty while the system is down; ResolveFilename then passes the short names
// through unchanged.
FString GEngineIni;
FString GGameIni;
FString GInputIni;
FString GEditorIni;

namespace
{
	// The only white space the reader trims around keys and values.
	bool IsIniSpace(TCHAR C) { return C == TCHAR(' ') || C == TCHAR('\t'); }

	// Narrows the range in place without copying; a range of blanks ends up empty, with Begin
	// equal to End.
	void TrimIniSpace(const TCHAR*& Begin, const TCHAR*& End)
	{
		while (Begin < End && IsIniSpace(*Begin)) { ++Begin; }
		while (End > Begin && IsIniSpace(End[-1])) { --End; }
	}

	bool HasLineBreak(const FString& Str)
	{
		for (TCHAR C : Str)
		{
			if (C == TCHAR('\n') || C == TCHAR('\r')) { return true; }
		}
		return false;
	}

	FString ParseValue(const TCHAR* Begin, const TCHAR* End)
	{
		// Escapes are decoded only in text that starts with a quote, so an unquoted C:\new keeps
		// its backslash. If QuotedString rejects the text, it is kept raw, quote included.
		FString Raw(int32(End - Begin), Begin);
		if (!Raw.IsEmpty() && Raw[0] == TCHAR('"'))
		{
			FString Unquoted;
			if (FParse::QuotedString(*Raw, Unquoted)) { return Unquoted; }
		}
		return Raw;
	}

	// Gives the fewest digits that read back as the same number of that type: the float 0.1
	// becomes "0.1", not the longer digits of its double value. Overloading on the type matters,
	// so a float must not be widened first.
	template <typename FloatType>
	FString ShortestFloatText(FloatType Value)
	{
		char Buffer[64];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		// The buffer has no terminating zero, so the length must be passed.
		return FString(int32(Result.ptr - Buffer), Buffer);
	}

	const FString* FindFirstValue(const FConfigSection& Section, const FString& Key)
	{
		// A key may hold several values; asking for them in order makes the first one added the
		// result. The pointer refers into the section and lasts only until the section changes.
		TArray<const FConfigValue*> Values;
		Section.MultiFindPointer(Key, Values, true);
		return Values.Num() ? &Values[0]->GetSavedValue() : nullptr;
	}
}

// FConfigSection

void FConfigSection::GetValues(const FString& Key, TArray<FString>& OutValues) const
{
	OutValues.Reset();
	TArray<const FConfigValue*> Values;
	MultiFindPointer(Key, Values, true);
	OutValues.Reserve(Values.Num());
	for (const FConfigValue* Value : Values) { OutValues.Add(Value->GetSavedValue()); }
}

// Replaces the values of one key and tells whether anything changed, so that callers can leave
// Dirty alone otherwise. An empty list removes the key.
bool FConfigSection::SetValues(const FString& Key, const TArray<FString>& Values)
{
	TArray<FString> Current;
	GetValues(Key, Current);
	if (Current.Num() == Values.Num())
	{
		// Order and letter case count as differences; the same values in another order are a
		// change.
		bool bSame = true;
		for (int32 i = 0; i < Values.Num() && bSame; ++i) { bSame = Current[i].Equals(Values[i], ESearchCase::CaseSensitive); }
		if (bSame) { return false; }
	}

	// The section is rebuilt rather than edited, so that the key keeps its place. With A=1, K=x,
	// B=2, K=y, setting K to p and q gives A=1, K=p, K=q, B=2.
	TMultiMap<FString, FConfigValue> Rebuilt;
	Rebuilt.Reserve(Num() - Current.Num() + Values.Num());
	bool bInserted = false;
	for (const auto& Pair : *this)
	{
		if (Pair.Key == Key)
		{
			if (!bInserted)
			{
				for (const FString& Value : Values) { Rebuilt.Add(Pair.Key, FConfigValue(Value)); }
				bInserted = true;
			}
			continue;
		}
		Rebuilt.Add(Pair.Key, Pair.Value);
	}
	// The key was not there before, so its values go at the end.
	if (!bInserted)
	{
		for (const FString& Value : Values) { Rebuilt.Add(Key, FConfigValue(Value)); }
	}
	// Rebuilt is a plain map, so the assignment goes through the base type.
	static_cast<TMultiMap<FString, FConfigValue>&>(*this) = MoveTemp(Rebuilt);
	return true;
}

// FConfigFile

bool FConfigFile::IsValidKeyName(const FString& Key)
{
	// A key must survive being written and read: '=' would end it early, a line break would split
	// it, and outer blanks would be trimmed away.
	if (Key.IsEmpty() || HasLineBreak(Key) || Key.Contains(TEXT("="), ESearchCase::CaseSensitive)) { return false; }
	const TCHAR First = Key[0];
	if (IsIniSpace(First) || IsIniSpace(Key[Key.Len() - 1])) { return false; }
	// As the first character, these would make the reader see a section header, a comment or an
	// operation prefix instead of part of the key.
	return First != TCHAR('[') && First != TCHAR(';') && First != TCHAR('#') && First != TCHAR('+') && First != TCHAR('-') && First != TCHAR('.') && First != TCHAR('!');
}

bool FConfigFile::IsValidSectionName(const FString& Section)
{
	// A ']' inside the name is allowed because the reader takes the last one on the line: "[a]b]"
	// reads as "a]b".
	return !Section.IsEmpty() && !HasLineBreak(Section);
}

FString FConfigFile::EscapeValue(const FString& Value)
{
	const int32 Len = Value.Len();
	// Quotes are needed where the reader would otherwise trim blanks or take a leading quote as
	// its own. An empty value needs none, as "Key=" already reads back as empty.
	bool bNeedsQuotes = Len > 0 && (Value[0] == TCHAR('"') || IsIniSpace(Value[0]) || IsIniSpace(Value[Len - 1]));
	// Any control character also forces quotes; this keeps a value with a line break on one line.
	for (int32 i = 0; i < Len && !bNeedsQuotes; ++i) { bNeedsQuotes = Value[i] < 0x20; }
	if (!bNeedsQuotes) { return Value; }

	FString Result;
	Result.Reserve(Len + 8);
	Result.AppendChar(TCHAR('"'));
	for (TCHAR C : Value)
	{
		// Backslashes are doubled only here, inside quotes, because unquoted values are read back
		// without decoding.
		switch (C)
		{
		case TCHAR('"'): Result += TEXT("\\\""); break;
		case TCHAR('\\'): Result += TEXT("\\\\"); break;
		case TCHAR('\n'): Result += TEXT("\\n"); break;
		case TCHAR('\r'): Result += TEXT("\\r"); break;
		case TCHAR('\t'): Result += TEXT("\\t"); break;
		default: Result.AppendChar(C); break;
		}
	}
	Result.AppendChar(TCHAR('"'));
	return Result;
}

// Adds to what the file object already holds instead of clearing it first; Read does the clearing.
// Lines before the first section header are ignored.
void FConfigFile::ProcessInputFileContents(const FString& Contents)
{
	const TCHAR* Text = *Contents;
	const TCHAR* const TextEnd = Text + Contents.Len();
	if (Text < TextEnd && *Text == TCHAR(0xFEFF)) { ++Text; }
	FConfigSection* Current = nullptr;

	for (const TCHAR* LineStart = Text; LineStart < TextEnd;)
	{
		const TCHAR* LineEnd = LineStart;
		while (LineEnd < TextEnd && *LineEnd != TCHAR('\n') && *LineEnd != TCHAR('\r')) { ++LineEnd; }
		const TCHAR* Next = LineEnd;
		if (Next < TextEnd)
		{
			// "\r\n" counts as one line end, while a lone "\r" or "\n" also ends a line.
			Next += (*Next == TCHAR('\r') && Next + 1 < TextEnd && Next[1] == TCHAR('\n')) ? 2 : 1;
		}

		const TCHAR* Begin = LineStart;
		const TCHAR* End = LineEnd;
		// Moved on before any of the continue statements below, which would otherwise loop on the
		// same line for ever.
		LineStart = Next;
		TrimIniSpace(Begin, End);
		if (Begin == End || *Begin == TCHAR(';') || *Begin == TCHAR('#')) { continue; }

		if (*Begin == TCHAR('['))
		{
			if (End - Begin >= 3 && End[-1] == TCHAR(']'))
			{
				const FString SectionName(int32(End - Begin - 2), Begin + 1);
				// A section that appears twice is continued, not replaced. The pointer refers into
				// the map, so it is fetched anew at each header, since adding a section may move
				// the others.
				Current = &FindOrAdd(SectionName);
			}
			else if (End - Begin == 2 && End[-1] == TCHAR(']'))
			{
				// "[]" names no section we can keep; its keys must not land in (and overwrite) the previous one.
				Current = nullptr;
			}
			continue;
		}
		if (!Current) { continue; }

		const TCHAR Prefix = *Begin;
		const bool bHasPrefix = Prefix == TCHAR('+') || Prefix == TCHAR('-') || Prefix == TCHAR('.') || Prefix == TCHAR('!');
		if (bHasPrefix) { ++Begin; }

		const TCHAR* Equals = Begin;
		while (Equals < End && *Equals != TCHAR('=')) { ++Equals; }
		const TCHAR* KeyBegin = Begin;
		const TCHAR* KeyEnd = Equals;
		TrimIniSpace(KeyBegin, KeyEnd);
		const FString Key(int32(KeyEnd - KeyBegin), KeyBegin);
		// Only keys that can be written back are taken ("++Key", "-.Key"...).
		if (!IsValidKeyName(Key)) { continue; }

		// Handled before the check for '=', because "!Key" needs no value; it removes all values
		// of the key gathered so far.
		if (Prefix == TCHAR('!'))
		{
			Current->Remove(Key);
			continue;
		}
		// A line without '=' is skipped, while "Key=" is kept with an empty value.
		if (Equals == End) { continue; }

		const TCHAR* ValueBegin = Equals + 1;
		const TCHAR* ValueEnd = End;
		TrimIniSpace(ValueBegin, ValueEnd);
		FString Value = ParseValue(ValueBegin, ValueEnd);

		// '+' adds a value unless the key already has it, '.' adds it even if repeated, and '-'
		// removes the matching value.
		switch (bHasPrefix ? Prefix : TCHAR(0))
		{
		case TCHAR('+'):
			Current->AddUnique(Key, FConfigValue(MoveTemp(Value)));
			break;
		case TCHAR('.'):
			Current->Add(Key, FConfigValue(MoveTemp(Value)));
			break;
		case TCHAR('-'):
			Current->Remove(Key, FConfigValue(MoveTemp(Value)));
			break;
		default:
		{
			// Without a prefix the first value is replaced and any others stay: "+K=a", "+K=b",
			// "K=c" leaves c and b.
			TArray<FConfigValue*> Existing;
			Current->MultiFindPointer(Key, Existing, true);
			if (Existing.Num()) { *Existing[0] = FConfigValue(MoveTemp(Value)); }
			else { Current->Add(Key, FConfigValue(MoveTemp(Value))); }
			break;
		}
		}
	}
}

FString FConfigFile::GenerateText() const
{
	FString Text;
	bool bFirstSection = true;
	for (const auto& SectionPair : *this)
	{
		if (!IsValidSectionName(SectionPair.Key))
		{
			UE_LOG(LogConfig, Warning, TEXT("Not writing section with an invalid name to '%s'."), *Name);
			continue;
		}
		if (!bFirstSection) { Text.AppendChar(TCHAR('\n')); }
		bFirstSection = false;
		Text += TEXT("[");
		Text += SectionPair.Key;
		Text += TEXT("]\n");

		const FConfigSection& Section = SectionPair.Value;
		// Counted in advance because the first value of a key must already be written differently
		// when more follow.
		TMap<FString, int32> ValueCounts;
		for (const auto& Pair : Section) { ++ValueCounts.FindOrAdd(Pair.Key, 0); }
		// Values of multi-valued keys already written, for choosing between '+' and '.'.
		TMultiMap<FString, FConfigValue> Written;
		for (const auto& Pair : Section)
		{
			if (!IsValidKeyName(Pair.Key))
			{
				UE_LOG(LogConfig, Warning, TEXT("Not writing key '%s' with an invalid name to '%s'."), *Pair.Key.ReplaceCharWithEscapedChar(), *Name);
				continue;
			}
			const int32* Count = ValueCounts.Find(Pair.Key);
			if (Count && *Count > 1)
			{
				// '+' skips a value already present, so a repeated value needs '.'.
				const bool bRepeat = Written.FindPair(Pair.Key, Pair.Value) != nullptr;
				// The values a, b, a come out as "+K=a", "+K=b", ".K=a", which reads back as the
				// same three; plain "K=" lines would overwrite one another. A key with one value
				// gets no prefix.
				Text.AppendChar(bRepeat ? TCHAR('.') : TCHAR('+'));
				if (!bRepeat) { Written.Add(Pair.Key, Pair.Value); }
			}
			Text += Pair.Key;
			Text.AppendChar(TCHAR('='));
			Text += EscapeValue(Pair.Value.GetSavedValue());
			Text.AppendChar(TCHAR('\n'));
		}
	}
	return Text;
}

bool FConfigFile::Read(const FString& Filename)
{
	// Everything from an earlier read goes first, including edits not yet saved.
	Empty();
	Dirty = false;
	NoSave = false;
	Name = Filename;
	const FileSystemInternal::EEntryType Type = FileSystemInternal::GetEntryType(FileSystemInternal::ToUTF8(Filename));
	// A missing file also returns false but leaves NoSave off, so it can be created by a later
	// Write.
	if (Type == FileSystemInternal::EEntryType::Missing) { return false; }
	FString Text;
	if (Type != FileSystemInternal::EEntryType::File || !FFileHelper::LoadFileToString(Text, *Filename, FFileHelper::EHashOptions::None, FILEREAD_Silent))
	{
		NoSave = true;
		UE_LOG(LogConfig, Warning, TEXT("Config file '%s' exists but cannot be read; it will not be written."), *Filename);
		return false;
	}
	ProcessInputFileContents(Text);
	return true;
}

bool FConfigFile::Write(const FString& Filename)
{
	if (NoSave)
	{
		UE_LOG(LogConfig, Warning, TEXT("Not writing config file '%s': the file on disk could not be read, so writing would lose it."), *Filename);
		return false;
	}
	if (!FFileHelper::SaveStringToFile(GenerateText(), *Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), FILEWRITE_Silent))
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not write config file '%s': %s"), *Filename, *FileSystemInternal::LastErrorText());
		return false;
	}
	// Cleared only after a successful save, so a failed one can be tried again by the next Flush.
	Dirty = false;
	return true;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Sec = Find(FString(Section));
	const FString* Found = Sec ? FindFirstValue(*Sec, FString(Key)) : nullptr;
	// Value is left untouched when the key is missing, so a default set by the caller survives.
	if (!Found) { return false; }
	Value = *Found;
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Reset();
	if (const FConfigSection* Sec = Find(FString(Section))) { Sec->GetValues(FString(Key), Value); }
	return Value.Num();
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	const FString SectionName(Section), KeyName(Key);
	if (!IsValidSectionName(SectionName) || !IsValidKeyName(KeyName))
	{
		UE_LOG(LogConfig, Warning, TEXT("Refusing to set '%s' in section '%s' of '%s': invalid key or section name."),
			*KeyName.ReplaceCharWithEscapedChar(), *SectionName.ReplaceCharWithEscapedChar(), *Name);
		return;
	}
	// FindOrAdd below creates a missing section, which is a change in itself.
	if (!Contains(SectionName)) { Dirty = true; }
	FConfigSection& Sec = FindOrAdd(SectionName);
	const FString NewValue(Value ? Value : TEXT(""));
	// Only the first value of a key with several is compared and replaced. The comparison respects
	// case, so changing "true" to "True" is saved.
	TArray<FConfigValue*> Existing;
	Sec.MultiFindPointer(KeyName, Existing, true);
	if (Existing.Num() == 0)
	{
		Sec.Add(KeyName, FConfigValue(NewValue));
		Dirty = true;
	}
	else if (!Existing[0]->GetSavedValue().Equals(NewValue, ESearchCase::CaseSensitive))
	{
		*Existing[0] = FConfigValue(NewValue);
		Dirty = true;
	}
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value)
{
	const FString SectionName(Section), KeyName(Key);
	if (!IsValidSectionName(SectionName) || !IsValidKeyName(KeyName))
	{
		UE_LOG(LogConfig, Warning, TEXT("Refusing to set '%s' in section '%s' of '%s': invalid key or section name."),
			*KeyName.ReplaceCharWithEscapedChar(), *SectionName.ReplaceCharWithEscapedChar(), *Name);
		return;
	}
	if (!Contains(SectionName)) { Dirty = true; }
	if (FindOrAdd(SectionName).SetValues(KeyName, Value)) { Dirty = true; }
}

// FConfigCacheIni

FConfigCacheIni::FConfigCacheIni() = default;

FConfigCacheIni::~FConfigCacheIni()
{
	// The cache owns its file objects. Nothing is written here, so changes to be kept must be
	// flushed beforehand.
	for (auto& Pair : Files) { delete Pair.Value; }
}

void FConfigCacheIni::InitializeConfigSystem()
{
	// Makes a second call start from a fresh cache, dropping edits in the old one that were not
	// flushed.
	ShutdownConfigSystem();
	GConfig = new FConfigCacheIni();
	const FString ConfigDir = FPaths::ProjectConfigDir();
	struct FKnownFile { FString* Global; const TCHAR* BaseName; };
	const FKnownFile Known[] = {{&GEngineIni, TEXT("Engine")}, {&GGameIni, TEXT("Game")}, {&GInputIni, TEXT("Input")}, {&GEditorIni, TEXT("Editor")}};
	for (const FKnownFile& File : Known)
	{
		*File.Global = ConfigDir + TEXT("Default") + File.BaseName + TEXT(".ini");
		// The path is stored in its global first, then the file is cached even if it does not
		// exist yet. For "Engine" the name is DefaultEngine.ini in the project's config folder.
		GConfig->Find(*File.Global, true);
	}
}

void FConfigCacheIni::ShutdownConfigSystem()
{
	delete GConfig;
	GConfig = nullptr;
	GEngineIni.Empty();
	GGameIni.Empty();
	GInputIni.Empty();
	GEditorIni.Empty();
}

// Names other than the four short ones come back unchanged, so a name already resolved can be
// passed through again, as LoadFile and Flush do.
FString FConfigCacheIni::ResolveFilename(const FString& Filename) const
{
	if (Filename == TEXT("Engine") && !GEngineIni.IsEmpty()) { return GEngineIni; }
	if (Filename == TEXT("Game") && !GGameIni.IsEmpty()) { return GGameIni; }
	if (Filename == TEXT("Input") && !GInputIni.IsEmpty()) { return GInputIni; }
	if (Filename == TEXT("Editor") && !GEditorIni.IsEmpty()) { return GEditorIni; }
	return Filename;
}

// Returns the cached file or reads it now. Null means an empty name, or a missing file that the
// caller did not ask to create; that miss is not cached, so the next call looks on disk again.
FConfigFile* FConfigCacheIni::Find(const FString& InFilename, bool bCreateIfNotFound)
{
	const FString Filename = ResolveFilename(InFilename);
	if (Filename.IsEmpty()) { return nullptr; }
	if (FConfigFile** Found = Files.Find(Filename)) { return *Found; }
	FConfigFile* File = new FConfigFile();
	// A file that exists but cannot be read is cached too, so that it is never written.
	if (!File->Read(Filename) && !File->NoSave && !bCreateIfNotFound)
	{
		delete File;
		return nullptr;
	}
	// The map holds pointers, so a file object stays at its address as others are added, until it
	// is unloaded.
	Files.Add(Filename, File);
	return File;
}

bool FConfigCacheIni::LoadFile(const FString& InFilename)
{
	const FString Filename = ResolveFilename(InFilename);
	if (Filename.IsEmpty()) { return false; }
	FConfigFile* File = Find(Filename, true);
	// Find reads only files not yet cached, so this call is what refreshes a cached one; its
	// unsaved edits are lost. File cannot be null here, because the name is not empty and creation
	// is allowed.
	return File->Read(Filename);
}

void FConfigCacheIni::UnloadFile(const FString& InFilename)
{
	FConfigFile* File = nullptr;
	if (Files.RemoveAndCopyValue(ResolveFilename(InFilename), File)) { delete File; }
}

bool FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& InFilename)
{
	if (!InFilename.IsEmpty())
	{
		const FString Filename = ResolveFilename(InFilename);
		FConfigFile** Found = Files.Find(Filename);
		if (!Found) { return false; }
		FConfigFile* File = *Found;
		// Taken before Write, which clears the flag. For a named file the result says whether it
		// was written, so a clean file gives false.
		const bool bWasDirty = File->Dirty;
		const bool bWritten = bWasDirty && File->Write(Filename);
		if (bRemoveFromCache && (bWritten || !bWasDirty)) { UnloadFile(Filename); }
		return bWritten;
	}

	bool bAllWritten = true;
	TArray<FString> ToRemove;
	for (auto& Pair : Files)
	{
		const bool bWasDirty = Pair.Value->Dirty;
		const bool bWritten = bWasDirty && Pair.Value->Write(Pair.Key);
		if (bWasDirty && !bWritten) { bAllWritten = false; }
		// A dirty file that could not be written stays in the cache, so its edits are not lost.
		if (bRemoveFromCache && (bWritten || !bWasDirty)) { ToRemove.Add(Pair.Key); }
	}
	// Unloading changes Files, so it waits until the loop over Files has finished.
	for (const FString& Filename : ToRemove) { UnloadFile(Filename); }
	return bAllWritten;
}

void FConfigCacheIni::GetFilenames(TArray<FString>& OutFilenames) const
{
	OutFilenames.Reset();
	for (const auto& Pair : Files) { OutFilenames.Add(Pair.Key); }
}

const FConfigSection* FConfigCacheIni::FindSection(const TCHAR* Section, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	// The pointer refers into the cached file and must not be kept across a change, reload or
	// unload of it.
	return File ? File->Find(FString(Section)) : nullptr;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File && File->GetString(Section, Key, Value);
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value, const FString& Filename)
{
	Value.Reset();
	const FConfigFile* File = Find(Filename);
	return File ? File->GetArray(Section, Key, Value) : 0;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	// As in the other typed getters, success means that the key exists; whether its text suits the
	// type is not checked.
	if (!GetString(Section, Key, Text, Filename)) { return false; }
	Value = FCString::ToBool(*Text);
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename)) { return false; }
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename)) { return false; }
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename)) { return false; }
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename)) { return false; }
	Value = FCString::Atod(*Text);
	return true;
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	Result.Reset();
	const FConfigSection* Sec = FindSection(Section, Filename);
	if (!Sec) { return false; }
	// Values appear decoded and without prefixes, so a key with several values gives several
	// "Key=Value" entries.
	for (const auto& Pair : *Sec) { Result.Add(Pair.Key + TEXT("=") + Pair.Value.GetSavedValue()); }
	return true;
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	OutSectionNames.Reset();
	const FConfigFile* File = Find(Filename);
	if (!File) { return false; }
	for (const auto& Pair : *File) { OutSectionNames.Add(Pair.Key); }
	return true;
}

FConfigSection* FConfigCacheIni::GetSectionPrivate(const TCHAR* Section, bool Force, bool Const, const FString& Filename)
{
	FConfigFile* File = Find(Filename, Force);
	if (!File) { return nullptr; }
	const FString SectionName(Section);
	FConfigSection* Sec = File->Find(SectionName);
	// An invalid name is never added, so even a forced call can return null.
	if (!Sec && Force && FConfigFile::IsValidSectionName(SectionName))
	{
		Sec = &File->Add(SectionName, FConfigSection());
		File->Dirty = true;
	}
	// A caller that may write through the pointer cannot report its changes, so the file counts as
	// changed at once.
	if (Sec && !Const) { File->Dirty = true; }
	return Sec;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	return FindSection(Section, Filename) != nullptr;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	// Find gives null here only for an empty name. A file missing on disk is created in memory and
	// appears on disk when flushed.
	if (FConfigFile* File = Find(Filename, true)) { File->SetString(Section, Key, Value); }
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	if (FConfigFile* File = Find(Filename, true)) { File->SetArray(Section, Key, Value); }
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename)
{
	SetString(Section, Key, *LexToString(Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	// Formatted as a float, so 0.1 is stored as "0.1".
	SetString(Section, Key, *ShortestFloatText(Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *ShortestFloatText(Value), Filename);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	FConfigSection* Sec = File ? File->Find(FString(Section)) : nullptr;
	// Removes all values of the key; when there were none, the file is not marked as changed.
	if (!Sec || Sec->Remove(FString(Key)) == 0) { return false; }
	File->Dirty = true;
	return true;
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	// Drops the section itself, header included, not just its keys.
	if (!File || File->Remove(FString(Section)) == 0) { return false; }
	File->Dirty = true;
	return true;
}
