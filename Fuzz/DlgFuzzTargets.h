#pragma once

// What both reader fuzzers share: the module start-up (each program includes this once), the input as text, and the reflected test types
// that an input is read into (its first byte picks one).

#include <cstddef>
#include <cstdint>

#include "Containers/StringConv.h"
#include "IOTester/DlgIOTesterTypes.h"
#include "IOTester/DlgTestObjectPrimitives.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZevAvorevModuleLinks.h"

inline void StartDialogueFuzzing()
{
	LinkZevAvorevModules();
	FModuleManager::Get().LoadModule(TEXT("ZevAvorev"));
	// Bad input is what the fuzzer feeds; the readers' warnings about it would only slow it down.
	FOutputDeviceRedirector::Get()->RemoveOutputDevice(FOutputDeviceRedirector::Get()->GetStandardErrorDevice());
}

// libFuzzer's start-up hook, the same for both programs (the modules are linked from C++, outside it).
extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	StartDialogueFuzzing();
	return 0;
}

// The bytes after the first, read as UTF-8 (invalid sequences become replacement characters).
inline FString FuzzInputAsText(const uint8_t* Data, size_t Size)
{
	return Size < 2 ? FString() : StringConv::UTF8ToFString(reinterpret_cast<const ANSICHAR*>(Data + 1), int32(Size - 1));
}

// Reads the input into a new value of the test type that its first byte picks, with Read(Definition,
// Target, Outer), then writes the result with Write(Definition, Target) so the writers meet whatever a
// reader can make. Objects made by the reader are collected every few hundred inputs.
template <typename ReadFunction, typename WriteFunction>
void ReadIntoTestType(const uint8_t* Data, size_t Size, ReadFunction&& Read, WriteFunction&& Write)
{
	UObject* Outer = NewObject<UDlgTestObjectPrimitivesBase>(GetTransientPackage());
	auto Run = [&](const UStruct* Definition, void* Target)
	{
		Read(Definition, Target, Outer);
		Write(Definition, Target);
	};
	auto RunStruct = [&](auto Value) { Run(decltype(Value)::StaticStruct(), &Value); };
	switch (Size == 0 ? 0 : Data[0] % 10)
	{
	case 0: RunStruct(FDlgTestStructPrimitives()); break;
	case 1: RunStruct(FDlgTestArrayPrimitive()); break;
	case 2: RunStruct(FDlgTestSetPrimitive()); break;
	case 3: RunStruct(FDlgTestMapPrimitive()); break;
	case 4: RunStruct(FDlgTestArrayComplex()); break;
	case 5: RunStruct(FDlgTestSetComplex()); break;
	case 6: RunStruct(FDlgTestMapComplex()); break;
	case 7: RunStruct(FDlgTestStructComplex()); break;
	case 8: Run(UDlgTestObjectPrimitives_GrandChildA_Of_ChildA::StaticClass(), NewObject<UDlgTestObjectPrimitives_GrandChildA_Of_ChildA>(Outer)); break;
	default: Run(UDlgTestObjectPrimitives_ChildB::StaticClass(), NewObject<UDlgTestObjectPrimitives_ChildB>(Outer)); break;
	}

	static int32 Inputs = 0;
	if (++Inputs % 256 == 0)
	{
		CollectGarbage();
	}
}
