#pragma once

// FScriptClassBuilder: makes a class at run time (the stand-in for the engine's visual-script classes):
// a name, a native super class, interfaces implemented by script, added variables with defaults, and
// functions whose bodies are C++ callables over the parameter block.

#include "Containers/Array.h"
#include "Templates/Function.h"
#include "UObject/GeneratedCppIncludes.h"

class COREUOBJECT_API FScriptClassBuilder
{
public:
	// The class is made in Outer (a package) under Name, e.g. "BP_Guard_C".
	FScriptClassBuilder(UObject* Outer, const TCHAR* Name, UClass* SuperClass, UClass* ClassOfClass = nullptr);
	FScriptClassBuilder(const FScriptClassBuilder&) = delete;
	FScriptClassBuilder& operator=(const FScriptClassBuilder&) = delete;

	FScriptClassBuilder& Implements(UClass* InterfaceClass);

	// A variable laid out after everything the super class has; every instance starts with DefaultValue.
	template <typename T>
	FScriptClassBuilder& AddVariable(const TCHAR* Name, const T& DefaultValue, EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible)
	{
		const int32 Offset = ReserveVariable(int32(sizeof(T)), int32(alignof(T)));
		FProperty* Property = TPropertyFactory<T>::Create(static_cast<UStruct*>(Class), FName(Name), Offset, Flags);
		FReflectionRegistrar::AddPropertyToOwner(Class, Property);
		Defaults.Add([Property, DefaultValue](UObject* DefaultObject) { *Property->ContainerPtrToValuePtr<T>(DefaultObject) = DefaultValue; });
		return *this;
	}

	// A function with the parameters of Signature (an event it overrides, an interface function or a
	// delegate signature). Without a signature the name of a super-class or interface function is used;
	// failing that it has no parameters.
	FScriptClassBuilder& AddFunction(const TCHAR* Name, FScriptFunctionBody Body, const UFunction* Signature = nullptr);

	// Links the class and makes its default object; the builder is done after this.
	UClass* Build();

private:
	int32 ReserveVariable(int32 Size, int32 Alignment);

	UClass* Class = nullptr;
	TArray<TFunction<void(UObject*)>> Defaults;
	bool bBuilt = false;
};
