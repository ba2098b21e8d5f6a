#pragma once

// Writes any reflected structure or object in the block-structured text format (the ".dlg" files):
// one entry per member, nested structures and objects as brace blocks, containers as brace lists.

#include <functional>

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "Internationalization/Text.h"
#include "IO/IDlgWriter.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FArrayProperty;

class FDlgConfigWriter : public IDlgWriter
{
public:
	// Class names are written without ClassPrefix; with bSkipEmptyContainers empty containers leave no trace.
	FDlgConfigWriter(FString InClassPrefix = TEXT(""), bool bInSkipEmptyContainers = false);

	// Appends the members of the structure or object to the text.
	void Write(const UStruct* StructDefinition, const void* Object) override;
	// False without writing when a Write had nothing valid to write.
	bool ExportToFile(const FString& FileName) override;
	const FString& GetAsString() const override { return Output; }

	static const TCHAR* const EOL_LF;
	static const TCHAR* const EOL_CRLF;
	static const TCHAR* const EOL;
	static const FString EOL_String;

private:
	void WriteMembers(const UStruct* StructDefinition, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	void WriteComplexMembersToString(const UStruct* StructDefinition, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	bool WritePropertyToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, bool bForceReference, FString& Target);
	bool WritePrimitiveElementToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, FString& Target);
	bool WritePrimitiveArrayToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	bool WriteSetToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	bool WriteMapToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	bool WriteComplexElementToString(const FProperty* Property, const void* Container, bool bIsElement, const FString& Indent, const FString& LineEnd, bool bForceReference, FString& Target);
	bool WriteComplexArrayToString(const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, FString& Target);
	void WriteComplexToString(const UStruct* StructDefinition, const FProperty* Property, const void* Container, const FString& Indent, const FString& LineEnd, bool bIsElement, bool bWriteClassName, FString& Target);
	bool WouldWriteNonPrimitive(const UStruct* StructDefinition, const void* Container);

	FString GetNameWithoutPrefix(const FProperty* Property, const UObject* Object) const;
	FString GetStringWithoutPrefix(const FString& Name) const;

	// Calls Function with each kind of value written as one word and its converter, until it answers true.
	template <typename FunctionType>
	bool ForEachPrimitiveKind(FunctionType&& Function) const;
	template <typename PropertyType, typename ValueType>
	bool WritePrimitiveElementToStringTemplated(const FProperty* Property, const void* Container, bool bIsElement, const std::function<FString(const ValueType&)>& Converter,
		const FString& Indent, const FString& LineEnd, FString& Target) const;
	template <typename PropertyType, typename ValueType>
	bool WritePrimitiveArrayToStringTemplated(const FArrayProperty* Property, const void* Container, const std::function<FString(const ValueType&)>& Converter,
		const FString& Indent, const FString& LineEnd, FString& Target) const;
	// The members of a structure in writing order: primitives, primitive containers, other values, other containers.
	TSharedRef<const TArray<const FProperty*>> GetMembersInWritingOrder(const UStruct* StructDefinition);
	void WriteReference(const FProperty* Property, const UObject* Object, bool bIsElement, const FString& Indent, const FString& LineEnd, FString& Target) const;

	FString Output;
	FString ClassPrefix;
	bool bSkipEmptyContainers = false;
	bool bWriteFailed = false;

	std::function<FString(const bool&)> BoolToString;
	std::function<FString(const int64&)> IntToString;
	std::function<FString(const float&)> FloatToString;
	std::function<FString(const FString&)> StringToString;
	std::function<FString(const FName&)> NameToString;
	std::function<FString(const FText&)> TextToString;

	TMap<const UStruct*, TSharedRef<const TArray<const FProperty*>>> MembersInWritingOrder;
	// Objects being written in full on the current path; meeting one again writes its path.
	TSet<const UObject*> ObjectsInProgress;
};
