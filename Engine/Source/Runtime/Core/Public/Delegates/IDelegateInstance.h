#pragma once

// FDelegateHandle names one binding of a delegate; IDelegateInstance is the interface every kind of
// binding implements (raw, shared-pointer, static, lambda here; object-bound kinds in CoreUObject).

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

class FDelegateHandle
{
public:
	enum EGenerateNewHandleType { GenerateNewHandle };

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	static uint64 GenerateNewID()
	{
		static uint64 NextID = 0;
		return ++NextID;
	}

	uint64 ID = 0;
};

class IDelegateInstance
{
public:
	virtual ~IDelegateInstance() = default;

	// The object a UObject binding calls, or null for every other kind.
	virtual UObject* GetUObject() const { return nullptr; }
	// Whether this binding calls into UserObject (for RemoveAll and IsBoundToObject).
	virtual bool HasSameObject(const void* UserObject) const = 0;
	// False once the target has gone (a dead weak or shared-pointer target); such bindings are skipped.
	virtual bool IsSafeToExecute() const = 0;
	// Whether a multicast delegate may drop this binding.
	virtual bool IsCompactable() const { return !IsSafeToExecute(); }
	virtual FDelegateHandle GetHandle() const = 0;
};

// The typed half: what a delegate of signature Ret(Params...) calls.
template <typename FuncType>
class IBaseDelegateInstance;

template <typename Ret, typename... Params>
class IBaseDelegateInstance<Ret(Params...)> : public IDelegateInstance
{
public:
	// Calls the target; the caller has checked IsSafeToExecute().
	virtual Ret Execute(Params... Args) const = 0;
	// A heap copy with the same handle.
	virtual IBaseDelegateInstance* Clone() const = 0;
};
