/*
 * Pairs an object with an interface address so that callers can use the interface without casting
 * each time. The typed template fills both halves on assignment from an object pointer.
 */
#pragma once

// FScriptInterface / TScriptInterface: an object together with the address of one of its interfaces
// (null for an interface its class implements only by script).

#include "UObject/Object.h"

class FScriptInterface
{
public:
	FScriptInterface() = default;
	FScriptInterface(UObject* InObject, void* InInterface) : ObjectPointer(InObject), InterfacePointer(InInterface) {}

	UObject* GetObject() const { return ObjectPointer; }
	UObject*& GetObjectRef() { return ObjectPointer; }
	void* GetInterface() const { return ObjectPointer ? InterfacePointer : nullptr; }
	// A non-null object leaves the old interface address in place, so SetInterface must follow, as
	// the typed assignment does.
	void SetObject(UObject* InObject) { ObjectPointer = InObject; if (!InObject) { InterfacePointer = nullptr; } }
	void SetInterface(void* InInterface) { InterfacePointer = InInterface; }
	explicit operator bool() const { return ObjectPointer != nullptr; }
	// The object alone decides equality and hash; the interface address is not compared.
	bool operator==(const FScriptInterface& Other) const { return ObjectPointer == Other.ObjectPointer; }
	bool operator!=(const FScriptInterface& Other) const { return ObjectPointer != Other.ObjectPointer; }
	friend uint32 GetTypeHash(const FScriptInterface& In) { return GetTypeHash(In.ObjectPointer); }

private:
	UObject* ObjectPointer = nullptr;
	void* InterfacePointer = nullptr;
};

template <typename InterfaceType>
class TScriptInterface : public FScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(std::nullptr_t) {}
	template <typename U>
	TScriptInterface(U* Source) { *this = Source; }

	template <typename U>
	TScriptInterface& operator=(U* Source)
	{
		UObject* Object = const_cast<UObject*>(static_cast<const UObject*>(Source));
		SetObject(Object);
		SetInterface(Object ? Object->GetInterfaceAddress(InterfaceType::UClassType::StaticClass()) : nullptr);
		return *this;
	}

	// Hides the base version to give a typed pointer. The cast from void* relies on the stored
	// address being that of InterfaceType. It can be null while operator bool is true, for an
	// interface implemented only by script, so test this result before using -> or *.
	InterfaceType* GetInterface() const { return static_cast<InterfaceType*>(FScriptInterface::GetInterface()); }
	InterfaceType* operator->() const { return GetInterface(); }
	InterfaceType& operator*() const { return *GetInterface(); }
};
