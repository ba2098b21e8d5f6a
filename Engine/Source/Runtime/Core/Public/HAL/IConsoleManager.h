#pragma once

// The console: named commands and variables that typed lines (the prompt, -ExecCmds, tests) run or set.
// Names ignore case. Registering a name that is already registered gives a second object, which is the
// one found by name (with a warning) until it is unregistered; the earlier one then becomes visible again.
// Unregistering with bKeepState hides the object but keeps it (and a variable's value) alive, so that
// re-registering a variable of that name and type gives back the same object with its value; without it
// the object is deleted.

#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/String.h"
#include "Delegates/Delegate.h"
#include "Delegates/DelegateCombinations.h"
#include "Misc/OutputDevice.h"

class UWorld;
class IConsoleObject;
class IConsoleVariable;
class IConsoleCommand;

enum EConsoleVariableFlags : uint32
{
	ECVF_Default = 0x0,
	ECVF_Cheat = 0x1,
	// Cannot be changed from a typed line; code may still set it.
	ECVF_ReadOnly = 0x4,
	// Set on an object unregistered with bKeepState: it is kept but not found or run.
	ECVF_Unregistered = 0x8,
	ECVF_RenderThreadSafe = 0x20,
	ECVF_Scalability = 0x40,

	// Who set a variable last (kept in the high byte).
	ECVF_SetByMask = 0xff000000,
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetByCode = 0x0b000000,
	ECVF_SetByConsole = 0x0d000000,
};

inline EConsoleVariableFlags operator|(EConsoleVariableFlags A, EConsoleVariableFlags B) { return EConsoleVariableFlags(uint32(A) | uint32(B)); }
inline EConsoleVariableFlags operator&(EConsoleVariableFlags A, EConsoleVariableFlags B) { return EConsoleVariableFlags(uint32(A) & uint32(B)); }
inline EConsoleVariableFlags operator~(EConsoleVariableFlags A) { return EConsoleVariableFlags(~uint32(A)); }

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithOutputDeviceDelegate, FOutputDevice&);
DECLARE_DELEGATE_OneParam(FConsoleVariableDelegate, IConsoleVariable*);
DECLARE_DELEGATE_TwoParams(FConsoleObjectVisitor, const TCHAR*, IConsoleObject*);

class CORE_API IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;

	virtual const TCHAR* GetName() const = 0;
	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* Value) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	virtual void SetFlags(EConsoleVariableFlags Value) = 0;
	void ClearFlags(EConsoleVariableFlags Value) { SetFlags(GetFlags() & ~Value); }
	bool TestFlags(EConsoleVariableFlags Value) const { return (uint32(GetFlags()) & uint32(Value)) != 0; }

	virtual IConsoleVariable* AsVariable() { return nullptr; }
	virtual IConsoleCommand* AsCommand() { return nullptr; }
};

class CORE_API IConsoleVariable : public IConsoleObject
{
public:
	// Parses the text for the variable's type; text that is not a value of that type is refused
	// (logged, value unchanged).
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;
	virtual bool GetBool() const = 0;
	// Whether the last Set parsed (or the variable was never set from text).
	virtual bool LastSetSucceeded() const = 0;

	void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(InValue ? TEXT("1") : TEXT("0"), SetBy); }
	void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*FString::FromInt(InValue), SetBy); }
	void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*FString::SanitizeFloat(InValue), SetBy); }
	void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*InValue, SetBy); }

	// Called after every change of value.
	virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) = 0;

	virtual IConsoleVariable* AsVariable() override { return this; }
};

class CORE_API IConsoleCommand : public IConsoleObject
{
public:
	// Runs the command; false when its delegate is not bound.
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;

	virtual IConsoleCommand* AsCommand() override { return this; }
};

class CORE_API IConsoleManager
{
public:
	// The process-wide console; created on first use and never destroyed, so objects registered by
	// static initialisers and destroyed by static destructors are safe.
	static IConsoleManager& Get();

	virtual ~IConsoleManager() = default;

	// A name is refused (null and an error line) when empty or when it holds white space.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
	{
		return RegisterConsoleVariable(Name, FString(DefaultValue ? DefaultValue : TEXT("")), Help, Flags);
	}

	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default) = 0;

	// An object this console does not own (or already deleted) is ignored with a warning.
	virtual void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState = true) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	// The registered object of that name (the latest registered one), or null.
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;
	IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const
	{
		IConsoleObject* Object = FindConsoleObject(Name);
		return Object ? Object->AsVariable() : nullptr;
	}

	// Visits registered objects whose name starts with the text (all of them for ""), in name order.
	virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith = TEXT("")) const = 0;

	// Runs one typed line: "Command args...", "Variable" (prints its value), "Variable value" (sets it),
	// "Name ?" (prints its help), or "help" (lists everything). Returns whether something ran; an
	// unknown name prints "Command not recognized: <line>" to Ar.
	virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;
};

// Registers a variable for as long as it lives (typically a file-scope static).
template <typename T>
class TAutoConsoleVariable
{
public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}
	~TAutoConsoleVariable()
	{
		if (Variable) { IConsoleManager::Get().UnregisterConsoleObject(Variable); }
	}
	TAutoConsoleVariable(const TAutoConsoleVariable&) = delete;
	TAutoConsoleVariable& operator=(const TAutoConsoleVariable&) = delete;

	T GetValueOnGameThread() const
	{
		if (!Variable) { return T(); }
		if constexpr (std::is_same_v<T, int32>) { return Variable->GetInt(); }
		else if constexpr (std::is_same_v<T, float>) { return Variable->GetFloat(); }
		else if constexpr (std::is_same_v<T, bool>) { return Variable->GetBool(); }
		else { return Variable->GetString(); }
	}
	T GetValueOnAnyThread() const { return GetValueOnGameThread(); }

	IConsoleVariable* AsVariable() const { return Variable; }
	IConsoleVariable* operator->() const { return Variable; }

private:
	IConsoleVariable* Variable;
};

// Registers a command for as long as it lives.
class FAutoConsoleCommand
{
public:
	template <typename DelegateType>
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const DelegateType& InCommand, uint32 Flags = ECVF_Default)
		: Command(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, InCommand, Flags))
	{
	}
	~FAutoConsoleCommand()
	{
		if (Command) { IConsoleManager::Get().UnregisterConsoleObject(Command); }
	}
	FAutoConsoleCommand(const FAutoConsoleCommand&) = delete;
	FAutoConsoleCommand& operator=(const FAutoConsoleCommand&) = delete;

	IConsoleCommand* AsCommand() const { return Command; }

private:
	IConsoleCommand* Command;
};

using FAutoConsoleCommandWithWorldAndArgs = FAutoConsoleCommand;
using FAutoConsoleCommandWithOutputDevice = FAutoConsoleCommand;
