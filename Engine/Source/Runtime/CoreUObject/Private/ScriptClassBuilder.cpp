/*
 * Assembles a class at run time on top of a registered super class. The constructor creates the
 * class with the super's size, alignment and C++ constructor; variables are then laid out behind
 * that part, and interfaces and functions are added. Build rounds the size, links the class, makes
 * its default object and applies the defaults to it. It runs once, and after it the adding methods
 * stop on their bBuilt check.
 */
#include "UObject/ScriptClassBuilder.h"

#include "Logging/LogMacros.h"

FScriptClassBuilder::FScriptClassBuilder(UObject* Outer, const TCHAR* Name, UClass* SuperClass, UClass* ClassOfClass)
{
	checkf(SuperClass && SuperClass->IsLinked(), TEXT("a script class needs a registered super class"));
	UClass* MetaClass = ClassOfClass ? ClassOfClass : UClass::StaticClass();
	Class = NewObject<UClass>(Outer ? Outer : GetTransientPackage(), MetaClass, FName(Name), RF_Public | RF_Standalone);
	checkf(Class, TEXT("the script class name is already used"));
	Class->SetSuperStruct(SuperClass);
	// The super's constructor builds the native part of each instance;
	// StaticConstructObject_Internal initializes the script variables behind it.
	Class->ClassConstructor = SuperClass->ClassConstructor;
	Class->ClassAddReferencedObjects = SuperClass->ClassAddReferencedObjects;
	Class->ClassFlags = (SuperClass->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint;
	Class->SetPropertiesSize(SuperClass->GetPropertiesSize());
	Class->SetMinAlignment(SuperClass->GetMinAlignment());
	Class->AddToRoot();
}

FScriptClassBuilder& FScriptClassBuilder::Implements(UClass* InterfaceClass)
{
	check(!bBuilt);
	if (InterfaceClass && InterfaceClass->HasAnyClassFlags(CLASS_Interface))
	{
		FReflectionRegistrar::AddInterface(Class, InterfaceClass, nullptr);
	}
	return *this;
}

int32 FScriptClassBuilder::ReserveVariable(int32 Size, int32 Alignment)
{
	check(!bBuilt);
	// Rounds the current end up to the alignment. With size 41, Alignment 8 and Size 4 the offset
	// is (41 + 7) / 8 * 8 = 48 and the new class size 52. Alignment must not be zero.
	const int32 Offset = (Class->GetPropertiesSize() + Alignment - 1) / Alignment * Alignment;
	Class->SetPropertiesSize(Offset + Size);
	if (Alignment > Class->GetMinAlignment()) { Class->SetMinAlignment(Alignment); }
	return Offset;
}

FScriptClassBuilder& FScriptClassBuilder::AddFunction(const TCHAR* Name, FScriptFunctionBody Body, const UFunction* Signature)
{
	check(!bBuilt);
	const FName FunctionName(Name);
	if (!Signature)
	{
		// Without a given signature the super class is searched first, then the interfaces in the
		// order they were added. Implements must therefore come before AddFunction for an
		// interface function to be found.
		Signature = Class->GetSuperClass()->FindFunctionByName(FunctionName);
	}
	if (!Signature)
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (UFunction* Found = Interface.Class->FindFunctionByName(FunctionName)) { Signature = Found; break; }
		}
	}
	// An override keeps just the const, static and event flags of its signature.
	const EFunctionFlags Flags = FUNC_Public | FUNC_BlueprintCallable | FUNC_BlueprintEvent | (Signature ? (Signature->FunctionFlags & (FUNC_Const | FUNC_Static | FUNC_Event)) : FUNC_None);
	UFunction* Function = FReflectionRegistrar::CreateFunction(Class, Name, Flags, nullptr, 0, 1);
	Function->ScriptBody = MoveTemp(Body);
	// The parameters are the signature's: the override's block has exactly the same layout.
	Function->SetSuperStruct(const_cast<UFunction*>(Signature));
	// Fails its check if the signature itself has not been linked.
	FReflectionRegistrar::Link(Function);
	return *this;
}

UClass* FScriptClassBuilder::Build()
{
	check(!bBuilt);
	bBuilt = true;
	// Whole-object alignment: the size is a multiple of the alignment, as for a C++ class.
	const int32 Alignment = Class->GetMinAlignment();
	// A size of 52 with alignment 8 becomes 56.
	Class->SetPropertiesSize((Class->GetPropertiesSize() + Alignment - 1) / Alignment * Alignment);
	FReflectionRegistrar::Link(Class);
	UObject* DefaultObject = Class->GetDefaultObject();
	// Run in the order they were added, once the default object exists. Later instances copy their
	// script variables from that object.
	for (const TFunction<void(UObject*)>& SetDefault : Defaults) { SetDefault(DefaultObject); }
	Defaults.Empty();
	// The config comes after the defaults, as for a native class: the load that made the default object
	// ran before the script variables had their defaults.
	if (Class->HasAnyClassFlags(CLASS_Config)) { DefaultObject->LoadConfig(); }
	return Class;
}
