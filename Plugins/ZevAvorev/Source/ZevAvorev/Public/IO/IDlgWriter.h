#pragma once

// The writer interface of the dialogue text formats: turns any reflected structure or object into a
// text and saves it, deciding for object values between a reference and the object in full.

#include "Containers/String.h"
#include "CoreTypes.h"

class FProperty;
class UObject;
class UStruct;

class IDlgWriter
{
public:
	virtual ~IDlgWriter() = default;

	// Builds the text of the structure or object at Object (StructDefinition: its UScriptStruct or UClass).
	virtual void Write(const UStruct* StructDefinition, const void* Object) = 0;
	// Saves the text as UTF-8 without byte-order mark; false when nothing usable was built or the save failed.
	virtual bool ExportToFile(const FString& FileName) = 0;
	virtual const FString& GetAsString() const = 0;

	// True when the value is written as a path: class properties, and top-level assets (outer a package).
	virtual bool CanSaveAsReference(const FProperty* Property, const UObject* Object);
};
