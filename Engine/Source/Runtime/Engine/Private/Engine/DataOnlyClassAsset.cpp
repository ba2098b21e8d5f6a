/*
 * Turns a JSON description into a script class derived from an existing class, with a UBlueprint
 * asset to hold it. Parsing comes first and fills an FParsed with variables, converted defaults
 * and event lines, so an error in the text ends the job before a class exists.
 * CreateDataOnlyClassAsset then feeds these to FScriptClassBuilder, writes the inherited defaults
 * into the new class's default object and swaps in ConstructDataOnlyObject, which copies them into
 * later instances. The list of properties to copy is shared through SetDefaultsByClass.
 * Registering the asset kind ties the loader to a file extension.
 */
#include "Engine/DataOnlyClassAsset.h"

#include "AssetRegistry/AssetKindRegistry.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HAL/Memory.h"
#include "JsonObjectConverter.h"
#include "Logging/LogMacros.h"
#include "Math/MathUtility.h"
#include "Misc/Char.h"
#include "Misc/FileHelper.h"
#include "Templates/Casts.h"
#include "Templates/UniquePtr.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/BlueprintClasses.h"
#include "UObject/Package.h"
#include "UObject/ScriptClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogDataOnlyClass, Log, All);
// Where script classes print, as script prints do.
DEFINE_LOG_CATEGORY_STATIC(LogBlueprintUserMessages, Log, All);

namespace DataOnlyClassPrivate
{
	// A new type needs a branch in ParseVariable and a case in AddVariable, whose switch has no
	// default.
	enum class EVariableType : uint8 { Bool, Int, Float, String, Name };

	// At most the member matching Type is filled from the JSON; with no Default it keeps the
	// initial value below, so an int starts at 0.
	struct FVariable
	{
		FString Name;
		EVariableType Type = EVariableType::Bool;
		bool bBool = false;
		int32 Int = 0;
		float Float = 0.f;
		FString String;
	};

	// An inherited property's default, converted before the class is made so a bad value makes nothing.
	struct FConvertedDefault
	{
		FProperty* Property = nullptr;
		// One heap-allocated, initialised value of Property, owned by this struct. Property has to
		// be set before Value, because the destructor uses it whenever Value is not null.
		void* Value = nullptr;

		FConvertedDefault() = default;
		// A copy would destroy and free the same Value twice.
		FConvertedDefault(const FConvertedDefault&) = delete;
		FConvertedDefault& operator=(const FConvertedDefault&) = delete;
		~FConvertedDefault()
		{
			if (Value)
			{
				Property->DestroyValue(Value);
				FMemory::Free(Value);
			}
		}
	};

	// A piece of a printed line: literal text, then the object's name or a parameter (or a member of one).
	struct FPrintPiece
	{
		FString Literal;
		bool bSelf = false;
		// The parameter, then the struct members leading to the printed value; empty prints nothing.
		TArray<const FProperty*> Path;
	};

	// One Lines entry per Print step, and one log message per entry each time the event runs.
	struct FEventBody
	{
		FString Name;
		TArray<TArray<FPrintPiece>> Lines;
	};

	// Filled step by step, so after a failed Parse it may hold part of the asset and must be
	// dropped. ParentClass has to be set before the rest, since variables, defaults and events are
	// all checked against it.
	struct FParsed
	{
		UClass* ParentClass = nullptr;
		TArray<FVariable> Variables;
		TArray<TUniquePtr<FConvertedDefault>> Defaults;
		TArray<FEventBody> Events;
	};

	// The value's text as a line shows it: floats in their shortest form, objects by name, texts as shown.
	void AppendValue(const FProperty* Property, const void* Value, FString& Out)
	{
		if (CastField<FFloatProperty>(Property)) { Out += FString::SanitizeFloat(*static_cast<const float*>(Value)); }
		else if (CastField<FDoubleProperty>(Property)) { Out += FString::SanitizeFloat(*static_cast<const double*>(Value)); }
		else if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			const UObject* Referenced = Object->GetObjectPropertyValue(Value);
			Out += Referenced ? Referenced->GetName() : FString(TEXT("None"));
		}
		else if (CastField<FTextProperty>(Property)) { Out += static_cast<const FText*>(Value)->ToString(); }
		else { Property->ExportTextItem(Out, Value, nullptr, nullptr, PPF_None); }
	}

	// Joins the pieces in order. A null Self prints as None; with null Parms the values are left
	// out but the literal text still appears.
	FString FormatLine(const TArray<FPrintPiece>& Pieces, const UObject* Self, const void* Parms)
	{
		FString Line;
		for (const FPrintPiece& Piece : Pieces)
		{
			Line += Piece.Literal;
			if (Piece.bSelf) { Line += Self ? Self->GetName() : FString(TEXT("None")); }
			if (Piece.Path.Num() == 0 || !Parms) { continue; }
			const void* Value = Piece.Path[0]->ContainerPtrToValuePtr<void>(Parms);
			// Each step moves from a struct's address to a member inside it: for {Hit.Location.X}
			// the address goes from Parms to Hit, then Location, then X, and the last property
			// formats what is found there.
			for (int32 Index = 1; Index < Piece.Path.Num(); ++Index) { Value = Piece.Path[Index]->ContainerPtrToValuePtr<void>(Value); }
			AppendValue(Piece.Path.Last(), Value, Line);
		}
		return Line;
	}

	// Letters, digits and underscores, not starting with a digit: a name code can refer to.
	bool IsIdentifier(const FString& Name)
	{
		if (Name.IsEmpty() || Name.Len() > 1024 || FChar::IsDigit(Name[0])) { return false; }
		for (const TCHAR Char : Name)
		{
			const bool bAsciiAlnum = (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9');
			if (!bAsciiAlnum && Char != '_') { return false; }
		}
		return true;
	}

	// Reads the JSON in one pass and stops at the first problem: each Parse method logs through
	// Fail and returns its false, which the callers pass straight up.
	class FParser
	{
	public:
		explicit FParser(const FString& InSourceName) : SourceName(InSourceName) {}

		bool Fail(const FString& Where, const FString& What)
		{
			UE_LOG(LogDataOnlyClass, Error, TEXT("%s: %s: %s"), *SourceName, *Where, *What);
			return false;
		}

		bool ParseVariable(const TSharedPtr<FJsonValue>& Value, int32 Index, FParsed& Out)
		{
			const FString Where = FString::Printf(TEXT("Variables[%d]"), Index);
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Value.IsValid() || !Value->TryGetObject(Object) || !Object)
			{
				return Fail(Where, TEXT("expected an object with Name and Type"));
			}
			FVariable Variable;
			FString TypeName;
			if (!(*Object)->TryGetStringField(TEXT("Name"), Variable.Name) || !IsIdentifier(Variable.Name))
			{
				return Fail(Where + TEXT(".Name"), TEXT("expected a valid variable name"));
			}
			for (const FVariable& Other : Out.Variables)
			{
				if (Other.Name == Variable.Name) { return Fail(Where + TEXT(".Name"), FString::Printf(TEXT("variable '%s' is declared twice"), *Variable.Name)); }
			}
			if (FindFProperty<FProperty>(Out.ParentClass, FName(*Variable.Name)))
			{
				return Fail(Where + TEXT(".Name"), FString::Printf(TEXT("'%s' is already a property of the parent class"), *Variable.Name));
			}
			if (!(*Object)->TryGetStringField(TEXT("Type"), TypeName))
			{
				return Fail(Where + TEXT(".Type"), TEXT("expected a type name"));
			}
			const TSharedPtr<FJsonValue> Default = (*Object)->TryGetField(TEXT("Default"));
			// "Default": null counts as no default at all.
			const bool bHasDefault = Default.IsValid() && !Default->IsNull();
			bool bDefaultOk = true;
			// The branches after bool also test the JSON type, because the TryGet calls can
			// convert: without it the string "5" would pass as an int.
			if (TypeName == TEXT("bool")) { Variable.Type = EVariableType::Bool; bDefaultOk = !bHasDefault || Default->TryGetBool(Variable.bBool); }
			else if (TypeName == TEXT("int")) { Variable.Type = EVariableType::Int; bDefaultOk = !bHasDefault || (Default->Type == EJson::Number && Default->TryGetNumber(Variable.Int)); }
			else if (TypeName == TEXT("float")) { Variable.Type = EVariableType::Float; bDefaultOk = !bHasDefault || (Default->Type == EJson::Number && Default->TryGetNumber(Variable.Float)); }
			else if (TypeName == TEXT("string")) { Variable.Type = EVariableType::String; bDefaultOk = !bHasDefault || (Default->Type == EJson::String && Default->TryGetString(Variable.String)); }
			else if (TypeName == TEXT("name")) { Variable.Type = EVariableType::Name; bDefaultOk = !bHasDefault || (Default->Type == EJson::String && Default->TryGetString(Variable.String)); }
			else { return Fail(Where + TEXT(".Type"), FString::Printf(TEXT("unknown type '%s' (bool, int, float, string or name)"), *TypeName)); }
			if (!bDefaultOk)
			{
				return Fail(Where + TEXT(".Default"), FString::Printf(TEXT("the value is not a %s"), *TypeName));
			}
			Out.Variables.Add(MoveTemp(Variable));
			return true;
		}

		// Looks only at the parent class, so a variable declared under Variables cannot be set
		// here; it has its own Default field.
		bool ParseDefault(const FString& Key, const TSharedPtr<FJsonValue>& Value, FParsed& Out)
		{
			const FString Where = FString::Printf(TEXT("Defaults.%s"), *Key);
			FProperty* Property = FindFProperty<FProperty>(Out.ParentClass, FName(*Key));
			if (!Property)
			{
				return Fail(Where, FString::Printf(TEXT("the parent class %s has no property '%s'"), *Out.ParentClass->GetName(), *Key));
			}
			TUniquePtr<FConvertedDefault> Converted = MakeUnique<FConvertedDefault>();
			Converted->Property = Property;
			// Max keeps the size above zero and the alignment at 8 or more. Once Value is set the
			// unique pointer cleans up on each way out, the failed conversion below included.
			Converted->Value = FMemory::Malloc(SIZE_T(FMath::Max(Property->GetSize(), 1)), uint32(FMath::Max(Property->GetMinAlignment(), 8)));
			FMemory::Memzero(Converted->Value, SIZE_T(FMath::Max(Property->GetSize(), 1)));
			Property->InitializeValue(Converted->Value);
			if (!FJsonObjectConverter::JsonValueToUProperty(Value, Property, Converted->Value))
			{
				return Fail(Where, TEXT("the value does not fit the property"));
			}
			Out.Defaults.Add(MoveTemp(Converted));
			return true;
		}

		// "{Self}", "{Parm}" or "{Parm.Member...}" against the event's parameters.
		bool ParsePlaceholder(const FString& Where, const FString& Token, const UFunction* Event, FPrintPiece& Piece)
		{
			TArray<FString> Names;
			// False keeps empty parts, so "{Hit..X}" fails on its empty member instead of being
			// read as "{Hit.X}".
			Token.ParseIntoArray(Names, TEXT("."), false);
			// Self wins over a parameter of that name, but only when it stands alone; "{Self.X}"
			// is looked up as a parameter.
			if (Names.Num() == 1 && Names[0] == TEXT("Self"))
			{
				Piece.bSelf = true;
				return true;
			}
			const FProperty* Parm = Names.Num() > 0 && !Names[0].IsEmpty() ? Event->FindPropertyByName(FName(*Names[0])) : nullptr;
			if (!Parm || !Parm->HasAnyPropertyFlags(CPF_Parm) || Parm->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				return Fail(Where, FString::Printf(TEXT("{%s}: %s has no parameter '%s' (or use {Self})"), *Token, *Event->GetName(), Names.Num() > 0 ? *Names[0] : TEXT("")));
			}
			Piece.Path.Add(Parm);
			// Each further name needs the property before it to be a struct. Anything else leaves
			// Struct null and fails, so a path cannot go through an object reference or an array.
			for (int32 Index = 1; Index < Names.Num(); ++Index)
			{
				const FStructProperty* Struct = CastField<FStructProperty>(Piece.Path.Last());
				const FProperty* Member = Struct && !Names[Index].IsEmpty() ? FindFProperty<FProperty>(Struct->Struct, FName(*Names[Index])) : nullptr;
				if (!Member)
				{
					return Fail(Where, FString::Printf(TEXT("{%s}: %s has no member '%s'"), *Token, *Piece.Path.Last()->GetName(), *Names[Index]));
				}
				Piece.Path.Add(Member);
			}
			return true;
		}

		// Cuts Text into pieces, each ending at a placeholder or at the end of the text. "A {{b}
		// {Self}!" gives the literal "A {b} " with bSelf set, then the literal "!": the doubled
		// brace becomes one, and a '}' with no open placeholder is ordinary text.
		bool ParsePrint(const FString& Where, const FString& Text, const UFunction* Event, TArray<FPrintPiece>& OutPieces)
		{
			FPrintPiece Piece;
			for (int32 Index = 0; Index < Text.Len(); ++Index)
			{
				if (Text[Index] != TEXT('{')) { Piece.Literal.AppendChar(Text[Index]); continue; }
				if (Index + 1 < Text.Len() && Text[Index + 1] == TEXT('{')) { Piece.Literal.AppendChar(TEXT('{')); ++Index; continue; }
				const int32 Close = Text.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Index + 1);
				if (Close == INDEX_NONE)
				{
					return Fail(Where, TEXT("a '{' without its '}' (write \"{{\" for a brace)"));
				}
				if (!ParsePlaceholder(Where, Text.Mid(Index + 1, Close - Index - 1), Event, Piece)) { return false; }
				OutPieces.Add(MoveTemp(Piece));
				// A moved-from Piece would keep bSelf, and the next piece would then print the
				// name again.
				Piece = FPrintPiece();
				Index = Close;
			}
			// Keeps text after the last placeholder. An empty Text also gets one empty piece and
			// so prints an empty line.
			if (!Piece.Literal.IsEmpty() || OutPieces.Num() == 0) { OutPieces.Add(MoveTemp(Piece)); }
			return true;
		}

		// Name must be a function of the parent marked as a blueprint event. An empty step array
		// is valid and gives an event that does nothing.
		bool ParseEvent(const FString& Name, const TSharedPtr<FJsonValue>& Value, FParsed& Out)
		{
			const FString Where = FString::Printf(TEXT("Events.%s"), *Name);
			const UFunction* Event = IsIdentifier(Name) ? Out.ParentClass->FindFunctionByName(FName(*Name)) : nullptr;
			if (!Event || !Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
			{
				return Fail(Where, FString::Printf(TEXT("the parent class %s has no script event '%s'"), *Out.ParentClass->GetName(), *Name));
			}
			for (const FEventBody& Other : Out.Events)
			{
				if (Other.Name == Name) { return Fail(Where, TEXT("the event is implemented twice")); }
			}
			const TArray<TSharedPtr<FJsonValue>>* Steps = nullptr;
			if (!Value.IsValid() || !Value->TryGetArray(Steps) || !Steps)
			{
				return Fail(Where, TEXT("expected an array of steps such as { \"Print\": \"text\" }"));
			}
			FEventBody Body;
			Body.Name = Name;
			for (int32 Index = 0; Index < Steps->Num(); ++Index)
			{
				const FString StepWhere = FString::Printf(TEXT("%s[%d]"), *Where, Index);
				const TSharedPtr<FJsonObject>* Step = nullptr;
				const bool bObject = (*Steps)[Index].IsValid() && (*Steps)[Index]->TryGetObject(Step) && Step && Step->IsValid();
				// A step may hold the Print field alone; { "Print": "a", "Delay": 1 } is refused
				// rather than having its second field ignored.
				const TSharedPtr<FJsonValue> Print = bObject && (*Step)->Values.Num() == 1 ? (*Step)->TryGetField(TEXT("Print")) : nullptr;
				FString Text;
				if (!Print.IsValid() || Print->Type != EJson::String || !Print->TryGetString(Text))
				{
					return Fail(StepWhere, TEXT("expected { \"Print\": \"text\" }"));
				}
				if (!ParsePrint(StepWhere + TEXT(".Print"), Text, Event, Body.Lines.AddDefaulted_GetRef())) { return false; }
			}
			Out.Events.Add(MoveTemp(Body));
			return true;
		}

		bool Parse(const FString& JsonText, FParsed& Out)
		{
			TSharedPtr<FJsonObject> Root;
			const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(JsonText);
			if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
			{
				return Fail(FString::Printf(TEXT("line %u, column %u"), Reader->GetLineNumber(), Reader->GetCharacterNumber()),
					Reader->GetErrorMessage().IsEmpty() ? FString(TEXT("expected a JSON object")) : Reader->GetErrorMessage());
			}
			FString ParentPath;
			if (!Root->TryGetStringField(TEXT("ParentClass"), ParentPath))
			{
				return Fail(TEXT("ParentClass"), TEXT("expected the path of a native class, e.g. \"/Script/Engine.Actor\""));
			}
			// Finds only a class already in memory; nothing is loaded here.
			Out.ParentClass = FindObject<UClass>(nullptr, *ParentPath);
			if (!Out.ParentClass || !Out.ParentClass->IsLinked() || Out.ParentClass->HasAnyClassFlags(CLASS_Interface))
			{
				return Fail(TEXT("ParentClass"), FString::Printf(TEXT("no class '%s' to derive from"), *ParentPath));
			}
			// Checked before any section is read, so a misspelt "Variable" is an error and not a
			// silent omission.
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Root->Values)
			{
				if (Field.Key != TEXT("ParentClass") && Field.Key != TEXT("Variables") && Field.Key != TEXT("Defaults") && Field.Key != TEXT("Events"))
				{
					return Fail(Field.Key, TEXT("unknown field (ParentClass, Variables, Defaults or Events)"));
				}
			}
			if (const TSharedPtr<FJsonValue> Variables = Root->TryGetField(TEXT("Variables")))
			{
				const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
				if (!Variables->TryGetArray(Array) || !Array) { return Fail(TEXT("Variables"), TEXT("expected an array")); }
				for (int32 Index = 0; Index < Array->Num(); ++Index)
				{
					if (!ParseVariable((*Array)[Index], Index, Out)) { return false; }
				}
			}
			if (const TSharedPtr<FJsonValue> Defaults = Root->TryGetField(TEXT("Defaults")))
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				if (!Defaults->TryGetObject(Object) || !Object) { return Fail(TEXT("Defaults"), TEXT("expected an object")); }
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
				{
					if (!ParseDefault(Field.Key, Field.Value, Out)) { return false; }
				}
			}
			if (const TSharedPtr<FJsonValue> Events = Root->TryGetField(TEXT("Events")))
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				if (!Events->TryGetObject(Object) || !Object) { return Fail(TEXT("Events"), TEXT("expected an object of event names")); }
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
				{
					if (!ParseEvent(Field.Key, Field.Value, Out)) { return false; }
				}
			}
			return true;
		}

	private:
		// Held by reference, so the string must outlive the parser.
		const FString& SourceName;
	};

	// The inherited properties each data-only class's asset sets.
	TMap<const UClass*, TArray<const FProperty*>>& SetDefaultsByClass()
	{
		// Built on first use and shared by CreateDataOnlyClassAsset, which writes a class's list,
		// and ConstructDataOnlyObject, which reads it.
		static TMap<const UClass*, TArray<const FProperty*>> Map;
		return Map;
	}

	// Runs the native constructor, then gives the object the inherited defaults the assets set: an
	// instance takes them from its class's default object, a default object from its parent's. Without
	// this only the default object would carry them, and every placed actor would start native.
	void ConstructDataOnlyObject(const FObjectInitializer& Initializer)
	{
		UClass* Class = Initializer.GetClass();
		UClass* Native = Class;
		// A class derived from another data-only class has this same constructor, so calling its
		// parent's could come straight back here. The walk goes up to the first class with a
		// different constructor, which runs once.
		while (Native && Native->ClassConstructor == &ConstructDataOnlyObject) { Native = Native->GetSuperClass(); }
		check(Native && Native->ClassConstructor);
		Native->ClassConstructor(Initializer);

		// A default object cannot copy from itself, hence the step up to the parent class.
		UClass* SourceClass = (Initializer.GetFlags() & RF_ClassDefaultObject) ? Class->GetSuperClass() : Class;
		// False means the default object is not created on demand; with none there yet, the object
		// keeps what the native constructor gave it.
		const UObject* Source = SourceClass ? SourceClass->GetDefaultObject(false) : nullptr;
		if (!Source) { return; }
		// Every copy reads the same Source, so the order of the owners does not matter and a
		// property listed by two of them just gets the same value twice.
		for (const UClass* Owner = SourceClass; Owner && Owner != Native; Owner = Owner->GetSuperClass())
		{
			if (const TArray<const FProperty*>* Properties = SetDefaultsByClass().Find(Owner))
			{
				for (const FProperty* Property : *Properties)
				{
					// Script variables are not constructed yet; the object system gives them their defaults.
					const UClass* PropertyOwner = Cast<UClass>(Property->GetOwnerStruct());
					if (PropertyOwner && PropertyOwner->HasAnyClassFlags(CLASS_Native)) { Property->CopyCompleteValue_InContainer(Initializer.GetObj(), Source); }
				}
			}
		}
	}

	void AddVariable(FScriptClassBuilder& Builder, const FVariable& Variable)
	{
		switch (Variable.Type)
		{
		case EVariableType::Bool: Builder.AddVariable<bool>(*Variable.Name, Variable.bBool); break;
		case EVariableType::Int: Builder.AddVariable<int32>(*Variable.Name, Variable.Int); break;
		case EVariableType::Float: Builder.AddVariable<float>(*Variable.Name, Variable.Float); break;
		case EVariableType::String: Builder.AddVariable<FString>(*Variable.Name, Variable.String); break;
		case EVariableType::Name: Builder.AddVariable<FName>(*Variable.Name, FName(*Variable.String)); break;
		}
	}
}

// An asset "Door" makes two objects in Package: the class "Door_C" and the blueprint "Door" that
// points to it.
UBlueprint* CreateDataOnlyClassAsset(UPackage* Package, FName AssetName, const FString& JsonText, const FString& SourceName)
{
	using namespace DataOnlyClassPrivate;
	FParser Parser(SourceName);
	if (!Package || AssetName.IsNone())
	{
		Parser.Fail(TEXT("asset"), TEXT("a data-only class asset needs a package and a name"));
		return nullptr;
	}
	const FString ClassName = AssetName.ToString() + TEXT("_C");
	if (StaticFindObjectFast(nullptr, Package, AssetName) || StaticFindObjectFast(nullptr, Package, FName(*ClassName)))
	{
		Parser.Fail(TEXT("asset"), FString::Printf(TEXT("%s already holds '%s' or '%s'"), *Package->GetName(), *AssetName.ToString(), *ClassName));
		return nullptr;
	}
	FParsed Parsed;
	if (!Parser.Parse(JsonText, Parsed))
	{
		return nullptr;
	}

	FScriptClassBuilder Builder(Package, *ClassName, Parsed.ParentClass, UBlueprintGeneratedClass::StaticClass());
	for (const FVariable& Variable : Parsed.Variables)
	{
		AddVariable(Builder, Variable);
	}
	for (FEventBody& Event : Parsed.Events)
	{
		// The lines are moved into the function object, because Parsed ends with this call while
		// the event can run much later. Their Path entries point at the parent event's own
		// properties, so Parms must have that event's layout.
		Builder.AddFunction(*Event.Name, [Lines = MoveTemp(Event.Lines)](UObject* Context, void* Parms) {
			for (const TArray<FPrintPiece>& Line : Lines)
			{
				UE_LOG(LogBlueprintUserMessages, Log, TEXT("%s"), *FormatLine(Line, Context, Parms));
			}
		});
	}
	UClass* GeneratedClass = Builder.Build();
	UObject* DefaultObject = GeneratedClass->GetDefaultObject();
	// FindOrAdd may return a list already stored under this class pointer; Reset keeps its old
	// entries from being copied into new objects.
	TArray<const FProperty*>& SetDefaults = SetDefaultsByClass().FindOrAdd(GeneratedClass);
	SetDefaults.Reset();
	for (const TUniquePtr<FConvertedDefault>& Default : Parsed.Defaults)
	{
		// The default object holds its own copy, so the converted values can be destroyed with
		// Parsed.
		Default->Property->CopyCompleteValue(Default->Property->ContainerPtrToValuePtr<void>(DefaultObject), Default->Value);
		SetDefaults.Add(Default->Property);
	}
	// Objects of the class made from now on go through ConstructDataOnlyObject; the default object
	// already exists and got its values directly.
	GeneratedClass->ClassConstructor = &ConstructDataOnlyObject;

	UBlueprint* Blueprint = NewObject<UBlueprint>(Package, UBlueprint::StaticClass(), AssetName, RF_Public | RF_Standalone);
	if (!Blueprint)
	{
		return nullptr;
	}
	Blueprint->GeneratedClass = GeneratedClass;
	Blueprint->ParentClass = Parsed.ParentClass;
	return Blueprint;
}

// Filename doubles as the source name, so errors in the text are logged with the file they come
// from.
UBlueprint* LoadDataOnlyClassAsset(UPackage* Package, FName AssetName, const FString& Filename)
{
	FString JsonText;
	if (!FFileHelper::LoadFileToString(JsonText, *Filename))
	{
		UE_LOG(LogDataOnlyClass, Error, TEXT("%s: cannot be read"), *Filename);
		return nullptr;
	}
	return CreateDataOnlyClassAsset(Package, AssetName, JsonText, Filename);
}

void RegisterDataOnlyClassAssetKind()
{
	// The lambda only widens the result from UBlueprint to UObject.
	FAssetKindRegistry::RegisterAssetKind(DATA_ONLY_CLASS_ASSET_EXTENSION, UBlueprint::StaticClass(),
		[](UPackage* Package, FName AssetName, const FString& Filename) -> UObject* { return LoadDataOnlyClassAsset(Package, AssetName, Filename); });
}

void UnregisterDataOnlyClassAssetKind()
{
	FAssetKindRegistry::UnregisterAssetKind(DATA_ONLY_CLASS_ASSET_EXTENSION);
}
