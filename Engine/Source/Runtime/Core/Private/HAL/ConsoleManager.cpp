#include "HAL/IConsoleManager.h"

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Logging/LogMacros.h"
#include "Math/MathUtility.h"
#include "Misc/CString.h"

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace
{
	// Echoed input is cut and kept on one line, so a hostile line cannot flood or forge the log.
	FString SanitizeForEcho(const FString& Text)
	{
		constexpr int32 MaxEcho = 200;
		FString Result;
		const int32 Count = Text.Len() < MaxEcho ? Text.Len() : MaxEcho;
		Result.Reserve(Count + 3);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const TCHAR Char = Text[Index];
			Result.AppendChar(Char < 0x20 || Char == 0x7f ? TCHAR('?') : Char);
		}
		if (Text.Len() > MaxEcho) { Result += TEXT("..."); }
		return Result;
	}

	bool IsSpace(TCHAR Char) { return Char == ' ' || Char == '\t' || Char == '\r' || Char == '\n' || Char == '\v' || Char == '\f'; }

	// Splits on white space; a double-quoted run is one argument without its quotes (an unterminated
	// quote runs to the end).
	void ParseArguments(const FString& Text, TArray<FString>& OutArgs)
	{
		const int32 Len = Text.Len();
		int32 Index = 0;
		while (Index < Len)
		{
			while (Index < Len && IsSpace(Text[Index])) { ++Index; }
			if (Index >= Len) { break; }
			FString Arg;
			bool bInQuotes = false;
			for (; Index < Len; ++Index)
			{
				const TCHAR Char = Text[Index];
				if (Char == '"') { bInQuotes = !bInQuotes; continue; }
				if (!bInQuotes && IsSpace(Char)) { break; }
				Arg.AppendChar(Char);
			}
			OutArgs.Add(MoveTemp(Arg));
		}
	}

	bool IsValidObjectName(const TCHAR* Name)
	{
		if (!Name || !*Name) { return false; }
		for (const TCHAR* It = Name; *It; ++It)
		{
			if (IsSpace(*It) || *It < 0x20) { return false; }
		}
		return true;
	}

	// The name, help and flags every console object keeps.
	template <typename InterfaceType>
	class TConsoleObject : public InterfaceType
	{
	public:
		TConsoleObject(const TCHAR* InName, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
			: Name(InName), Help(InHelp ? InHelp : TEXT("")), Flags(InFlags)
		{
		}

		virtual const TCHAR* GetName() const override { return *Name; }
		virtual const TCHAR* GetHelp() const override { return *Help; }
		virtual void SetHelp(const TCHAR* InHelp) override { Help = InHelp ? InHelp : TEXT(""); }
		virtual EConsoleVariableFlags GetFlags() const override { return Flags; }
		virtual void SetFlags(EConsoleVariableFlags InFlags) override { Flags = InFlags; }

	protected:
		FString Name;
		FString Help;
		EConsoleVariableFlags Flags;
	};

	template <typename T>
	class TConsoleVariable final : public TConsoleObject<IConsoleVariable>
	{
	public:
		TConsoleVariable(const TCHAR* InName, const T& DefaultValue, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
			: TConsoleObject(InName, InHelp, InFlags), Value(DefaultValue)
		{
		}

		virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			T NewValue{};
			bLastSetSucceeded = Parse(InValue ? InValue : TEXT(""), NewValue);
			if (!bLastSetSucceeded)
			{
				UE_LOG(LogConsoleManager, Warning, TEXT("%s: '%s' is not a valid value; kept %s"), GetName(), *SanitizeForEcho(InValue ? InValue : TEXT("")), *GetString());
				return;
			}
			Value = MoveTemp(NewValue);
			Flags = (Flags & ~ECVF_SetByMask) | (SetBy & ECVF_SetByMask);
			OnChanged.ExecuteIfBound(this);
		}

		virtual int32 GetInt() const override
		{
			if constexpr (std::is_same_v<T, FString>) { return FCString::Atoi(*Value); }
			else if constexpr (std::is_same_v<T, float>) { return FMath::TruncToInt(Value); }
			else { return int32(Value); }
		}
		virtual float GetFloat() const override
		{
			if constexpr (std::is_same_v<T, FString>) { return FCString::Atof(*Value); }
			else { return float(Value); }
		}
		virtual FString GetString() const override
		{
			if constexpr (std::is_same_v<T, FString>) { return Value; }
			else if constexpr (std::is_same_v<T, float>) { return FString::SanitizeFloat(Value); }
			else if constexpr (std::is_same_v<T, bool>) { return Value ? TEXT("true") : TEXT("false"); }
			else { return FString::FromInt(Value); }
		}
		virtual bool GetBool() const override
		{
			if constexpr (std::is_same_v<T, FString>) { return FCString::ToBool(*Value); }
			else { return Value != T(0); }
		}
		virtual bool LastSetSucceeded() const override { return bLastSetSucceeded; }
		virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChanged = Callback; }

	private:
		static bool Parse(const TCHAR* Text, T& Out)
		{
			if constexpr (std::is_same_v<T, FString>) { Out = Text; return true; }
			else if constexpr (std::is_same_v<T, bool>)
			{
				// The words a bool reads from, or any integer (non-zero is true).
				if (LexTryParseString(Out, Text)) { return true; }
				int32 Number = 0;
				if (!LexTryParseString(Number, Text)) { return false; }
				Out = Number != 0;
				return true;
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return LexTryParseString(Out, Text) && Out == Out;
			}
			else { return LexTryParseString(Out, Text); }
		}

		T Value;
		FConsoleVariableDelegate OnChanged;
		bool bLastSetSucceeded = true;
	};

	class FConsoleCommand final : public TConsoleObject<IConsoleCommand>
	{
	public:
		using TConsoleObject::TConsoleObject;

		virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
		{
			if (Plain.IsBound()) { Plain.Execute(); return true; }
			if (WithArgs.IsBound()) { WithArgs.Execute(Args); return true; }
			if (WithWorldAndArgs.IsBound()) { WithWorldAndArgs.Execute(Args, InWorld); return true; }
			if (WithOutputDevice.IsBound()) { WithOutputDevice.Execute(OutputDevice); return true; }
			return false;
		}

		FConsoleCommandDelegate Plain;
		FConsoleCommandWithArgsDelegate WithArgs;
		FConsoleCommandWithWorldAndArgsDelegate WithWorldAndArgs;
		FConsoleCommandWithOutputDeviceDelegate WithOutputDevice;
	};

	class FConsoleManager final : public IConsoleManager
	{
	public:
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return RegisterVariable<int32>(Name, DefaultValue, Help, Flags);
		}
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return RegisterVariable<float>(Name, DefaultValue, Help, Flags);
		}
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return RegisterVariable<bool>(Name, DefaultValue, Help, Flags);
		}
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags) override
		{
			return RegisterVariable<FString>(Name, DefaultValue, Help, Flags);
		}

		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			return RegisterCommand(Name, Help, Flags, &FConsoleCommand::Plain, Command);
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags) override
		{
			return RegisterCommand(Name, Help, Flags, &FConsoleCommand::WithArgs, Command);
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags) override
		{
			return RegisterCommand(Name, Help, Flags, &FConsoleCommand::WithWorldAndArgs, Command);
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return RegisterCommand(Name, Help, Flags, &FConsoleCommand::WithOutputDevice, Command);
		}

		virtual void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState) override
		{
			if (!Object) { return; }
			if (!Owned.Contains(Object))
			{
				UE_LOG(LogConsoleManager, Warning, TEXT("UnregisterConsoleObject: not an object of this console"));
				return;
			}
			if (!bKeepState)
			{
				if (TArray<IConsoleObject*>* Stack = ObjectsByName.Find(FString(Object->GetName())))
				{
					Stack->Remove(Object);
					if (Stack->Num() == 0) { ObjectsByName.Remove(FString(Object->GetName())); }
				}
				Owned.Remove(Object);
				// An object may drop itself from its own command or change callback: free it once the line is done.
				if (ExecuteDepth > 0) { PendingDelete.Add(Object); }
				else { delete Object; }
				return;
			}
			Object->SetFlags(Object->GetFlags() | ECVF_Unregistered);
		}

		virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			UnregisterConsoleObject(FindConsoleObject(Name), bKeepState);
		}

		virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const override
		{
			if (!Name || !*Name) { return nullptr; }
			const TArray<IConsoleObject*>* Stack = ObjectsByName.Find(FString(Name));
			if (!Stack) { return nullptr; }
			for (int32 Index = Stack->Num() - 1; Index >= 0; --Index)
			{
				IConsoleObject* Object = (*Stack)[Index];
				if (!Object->TestFlags(ECVF_Unregistered)) { return Object; }
			}
			return nullptr;
		}

		virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			const TCHAR* Prefix = ThatStartsWith ? ThatStartsWith : TEXT("");
			TArray<FString> Names;
			for (const auto& Pair : ObjectsByName)
			{
				// StartsWith is false for an empty prefix; an empty prefix means every object.
				if (!*Prefix || Pair.Key.StartsWith(Prefix)) { Names.Add(Pair.Key); }
			}
			Names.Sort();
			for (const FString& Name : Names)
			{
				if (IConsoleObject* Object = FindConsoleObject(*Name)) { Visitor.ExecuteIfBound(Object->GetName(), Object); }
			}
		}

		virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override
		{
			if (!Input) { return false; }
			const FString Line = FString(Input).TrimStartAndEnd();
			if (Line.IsEmpty()) { return false; }

			int32 NameEnd = 0;
			while (NameEnd < Line.Len() && !IsSpace(Line[NameEnd])) { ++NameEnd; }
			const FString Name = Line.Left(NameEnd);
			const FString Rest = Line.Mid(NameEnd).TrimStartAndEnd();

			IConsoleObject* Object = FindConsoleObject(*Name);
			FExecuteScope Scope(*this);
			if (!Object)
			{
				if (Name == TEXT("help") || Name == TEXT("?"))
				{
					PrintHelpListing(Ar, Rest);
					return true;
				}
				Ar.Log(ELogVerbosity::Warning, FString::Printf(TEXT("Command not recognized: %s"), *SanitizeForEcho(Line)));
				return false;
			}

			if (Rest == TEXT("?"))
			{
				Ar.Logf(TEXT("HELP for '%s':"), Object->GetName());
				Ar.Log(FString(Object->GetHelp()));
				return true;
			}

			if (IConsoleCommand* Command = Object->AsCommand())
			{
				TArray<FString> Args;
				ParseArguments(Rest, Args);
				if (!Command->Execute(Args, InWorld, Ar))
				{
					Ar.Log(ELogVerbosity::Warning, FString::Printf(TEXT("Command '%s' has nothing bound to it"), Command->GetName()));
				}
				return true;
			}

			IConsoleVariable* Variable = Object->AsVariable();
			if (!Variable) { return false; }
			if (!Rest.IsEmpty())
			{
				if (Variable->TestFlags(ECVF_ReadOnly))
				{
					Ar.Log(ELogVerbosity::Warning, FString::Printf(TEXT("Error: %s is read only!"), Variable->GetName()));
					return true;
				}
				FString Value = Rest;
				if (Value.Len() >= 2 && Value[0] == '"' && Value[Value.Len() - 1] == '"') { Value = Value.Mid(1, Value.Len() - 2); }
				Variable->Set(*Value, ECVF_SetByConsole);
				if (!Variable->LastSetSucceeded())
				{
					Ar.Log(ELogVerbosity::Warning, FString::Printf(TEXT("Error: '%s' is not a valid value for %s"), *SanitizeForEcho(Value), Variable->GetName()));
					return true;
				}
			}
			Ar.Logf(TEXT("%s = \"%s\""), Variable->GetName(), *Variable->GetString());
			return true;
		}

	private:
		struct FExecuteScope
		{
			explicit FExecuteScope(FConsoleManager& InManager) : Manager(InManager) { ++Manager.ExecuteDepth; }
			~FExecuteScope()
			{
				if (--Manager.ExecuteDepth > 0) { return; }
				TArray<IConsoleObject*> ToDelete = MoveTemp(Manager.PendingDelete);
				Manager.PendingDelete.Reset();
				for (IConsoleObject* Dropped : ToDelete) { delete Dropped; }
			}
			FConsoleManager& Manager;
		};

		template <typename T>
		IConsoleVariable* RegisterVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags)
		{
			if (!CheckName(Name)) { return nullptr; }
			// A variable kept by an earlier unregister comes back with its value.
			if (TArray<IConsoleObject*>* Stack = ObjectsByName.Find(FString(Name)))
			{
				for (int32 Index = Stack->Num() - 1; Index >= 0; --Index)
				{
					IConsoleObject* Kept = (*Stack)[Index];
					IConsoleVariable* KeptVariable = Kept->AsVariable();
					if (!Kept->TestFlags(ECVF_Unregistered) || !KeptVariable) { continue; }
					auto* Typed = dynamic_cast<TConsoleVariable<T>*>(KeptVariable);
					if (!Typed) { continue; }
					Stack->RemoveAt(Index);
					WarnIfShadowing(Name, *Stack);
					Stack->Add(Typed);
					Typed->SetHelp(Help);
					Typed->SetFlags(EConsoleVariableFlags(Flags & ~uint32(ECVF_SetByMask)) | (Typed->GetFlags() & ECVF_SetByMask));
					return Typed;
				}
			}
			auto* Variable = new TConsoleVariable<T>(Name, DefaultValue, Help, EConsoleVariableFlags(Flags & ~uint32(ECVF_Unregistered | ECVF_SetByMask)));
			AddObject(Name, Variable);
			return Variable;
		}

		// A command runs the one delegate it was registered with, kept in the member Slot names.
		template <typename DelegateType>
		IConsoleCommand* RegisterCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags, DelegateType FConsoleCommand::*Slot, const DelegateType& Delegate)
		{
			if (!CheckName(Name)) { return nullptr; }
			auto* Command = new FConsoleCommand(Name, Help, EConsoleVariableFlags(Flags & ~uint32(ECVF_Unregistered | ECVF_SetByMask)));
			AddObject(Name, Command);
			Command->*Slot = Delegate;
			return Command;
		}

		static bool CheckName(const TCHAR* Name)
		{
			if (IsValidObjectName(Name)) { return true; }
			UE_LOG(LogConsoleManager, Error, TEXT("Console object name '%s' is empty or holds white space; not registered"), Name ? *SanitizeForEcho(Name) : TEXT(""));
			return false;
		}

		static void WarnIfShadowing(const TCHAR* Name, const TArray<IConsoleObject*>& Stack)
		{
			for (IConsoleObject* Existing : Stack)
			{
				if (!Existing->TestFlags(ECVF_Unregistered))
				{
					UE_LOG(LogConsoleManager, Warning, TEXT("Console object '%s' is registered again; the new one is found by that name"), Name);
					return;
				}
			}
		}

		void AddObject(const TCHAR* Name, IConsoleObject* Object)
		{
			TArray<IConsoleObject*>& Stack = ObjectsByName.FindOrAdd(FString(Name));
			WarnIfShadowing(Name, Stack);
			Stack.Add(Object);
			Owned.Add(Object);
		}

		void PrintHelpListing(FOutputDevice& Ar, const FString& Prefix) const
		{
			Ar.Log(TEXT("Console commands and variables:"));
			ForEachConsoleObjectThatStartsWith(FConsoleObjectVisitor::CreateLambda([&Ar](const TCHAR* Name, IConsoleObject* Object)
			{
				const TCHAR* Kind = Object->AsCommand() ? TEXT("command") : TEXT("variable");
				Ar.Log(FString::Printf(TEXT("  %s (%s): %s"), Name, Kind, Object->GetHelp()));
			}), *Prefix);
		}

		// Each name's objects in registration order; look-up takes the last one not unregistered.
		TMap<FString, TArray<IConsoleObject*>> ObjectsByName;
		TSet<IConsoleObject*> Owned;
		int32 ExecuteDepth = 0;
		TArray<IConsoleObject*> PendingDelete;
	};
}

IConsoleManager& IConsoleManager::Get()
{
	static FConsoleManager* Singleton = new FConsoleManager();
	return *Singleton;
}
