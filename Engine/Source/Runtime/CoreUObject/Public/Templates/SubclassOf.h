#pragma once

// TSubclassOf<T>: a UClass* that is empty or names T or a class derived from it.

#include "UObject/Class.h"

template <typename TClass>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(UClass* From) : Class(From) {}
	template <typename TOther, typename = std::enable_if_t<std::is_base_of_v<TClass, TOther>>>
	TSubclassOf(const TSubclassOf<TOther>& From) : Class(*From) {}

	TSubclassOf& operator=(UClass* From) { Class = From; return *this; }

	// Null when the held class does not derive from TClass.
	UClass* Get() const { return Class && Class->IsChildOf(TClass::StaticClass()) ? Class : nullptr; }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	operator UClass*() const { return Get(); }
	TClass* GetDefaultObject() const { UClass* C = Get(); return C ? static_cast<TClass*>(C->GetDefaultObject()) : nullptr; }
	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	friend uint32 GetTypeHash(const TSubclassOf& In) { return GetTypeHash(In.Class); }

private:
	UClass* Class = nullptr;
};
