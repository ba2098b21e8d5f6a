/*
 * Shares ownership of an object through a separately counted control block. Shared and weak
 * handles both hold an object pointer plus a pointer to that block, and the two are kept apart so
 * that casts and aliases can point elsewhere while counting on the same block. The last shared
 * handle destroys the object, and the last weak reference frees the block. Raw pointers enter
 * through the constructors or a proxy, or the object is built inside its block; these paths also
 * fill in the weak self-reference of objects that support one. A weak handle must be pinned to a
 * shared one before the object is used.
 */
#pragma once

// Reference-counted smart pointers: TSharedPtr (nullable), TSharedRef (never null), TWeakPtr (does not keep the
// object alive), MakeShared / MakeShareable, and TSharedFromThis for objects that hand out pointers to themselves.
// Everything runs on one thread, so the counts are plain integers; ESPMode is accepted as a tag.

#include <new>
#include <type_traits>

#include "CoreTypes.h"
#include "HAL/Memory.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/TemplateUtility.h"

// NotThreadSafe and Fast have the same value, so handles using either are the same type.
// ThreadSafe gives a distinct type, and the converting constructors do not cross between modes.
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	Fast = 0,
	ThreadSafe = 1
};

template <typename ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedRef;
template <typename ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::Fast> class TWeakPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::Fast> class TSharedFromThis;

namespace SharedPointerInternals
{
	// One per shared object: the shared count keeps the object, the weak count keeps this block.
	// All shared references together hold one weak reference, released when the object goes.
	class FReferenceControllerBase
	{
	public:
		FReferenceControllerBase() = default;
		FReferenceControllerBase(const FReferenceControllerBase&) = delete;
		FReferenceControllerBase& operator=(const FReferenceControllerBase&) = delete;
		virtual ~FReferenceControllerBase() = default;

		// Control blocks (with the object inside, for MakeShared) are small and many: they come from FMemory.
		static void* operator new(SIZE_T Size) { return FMemory::Malloc(Size); }
		// Chosen by the language when a block is over-aligned, as happens when MakeShared embeds
		// an object with a large alignment.
		static void* operator new(SIZE_T Size, std::align_val_t Alignment) { return FMemory::Malloc(Size, uint32(Alignment)); }
		static void operator delete(void* Ptr) { FMemory::Free(Ptr); }
		static void operator delete(void* Ptr, std::align_val_t) { FMemory::Free(Ptr); }

		// Destroys the object; the block itself stays while weak references remain.
		virtual void DestroyObject() = 0;

		int32 GetSharedReferenceCount() const { return SharedReferenceCount; }
		void AddSharedReference() { ++SharedReferenceCount; }
		// Used to pin weak handles. A count of zero is final: the object is already destroyed or
		// being destroyed, so it must not gain a new owner.
		bool ConditionallyAddSharedReference()
		{
			if (SharedReferenceCount == 0) { return false; }
			++SharedReferenceCount;
			return true;
		}
		void ReleaseSharedReference()
		{
			check(SharedReferenceCount > 0);
			if (--SharedReferenceCount == 0)
			{
				// The object goes first, while the owners' joint weak reference still holds the
				// block. With one outside TWeakPtr the counts run from 1 shared and 2 weak to 0
				// and 1, and the block is freed when that TWeakPtr goes. An object holding a weak
				// pointer to itself drops it inside DestroyObject, which would free the running
				// block without the joint reference.
				DestroyObject();
				ReleaseWeakReference();
			}
		}
		void AddWeakReference() { ++WeakReferenceCount; }
		void ReleaseWeakReference()
		{
			check(WeakReferenceCount > 0);
			if (--WeakReferenceCount == 0) { delete this; }
		}

	private:
		// Both start at 1: the creator owns the first shared reference, and the weak one belongs
		// to all shared owners together. Whoever receives a new block must therefore adopt it
		// without adding a reference.
		int32 SharedReferenceCount = 1;
		int32 WeakReferenceCount = 1;
	};

	template <typename ObjectType>
	struct DefaultDeleter
	{
		void operator()(ObjectType* Object) const { delete Object; }
	};

	// Remembers the pointer type given at creation, so a Derived object later held through a
	// TSharedPtr<Base> is still deleted as Derived, even when Base has no virtual destructor.
	template <typename ObjectType, typename DeleterType>
	class TReferenceControllerWithDeleter final : public FReferenceControllerBase
	{
	public:
		TReferenceControllerWithDeleter(ObjectType* InObject, DeleterType&& InDeleter) : Object(InObject), Deleter(MoveTemp(InDeleter)) {}
		void DestroyObject() override { Deleter(Object); }

	private:
		ObjectType* Object;
		DeleterType Deleter;
	};

	// MakeShared: the object lives inside its control block, one allocation for both.
	template <typename ObjectType>
	class TIntrusiveReferenceController final : public FReferenceControllerBase
	{
	public:
		template <typename... ArgTypes>
		explicit TIntrusiveReferenceController(ArgTypes&&... Args)
		{
			::new (static_cast<void*>(Storage)) ObjectType(Forward<ArgTypes>(Args)...);
		}
		// The launder call is needed to reach the object that placement new created in the byte
		// array.
		ObjectType* GetObjectPtr() { return std::launder(reinterpret_cast<ObjectType*>(Storage)); }
		// Runs the destructor without freeing memory, since the storage belongs to the block. The
		// block has no destructor call of its own for the object.
		void DestroyObject() override { GetObjectPtr()->~ObjectType(); }

	private:
		// Raw bytes rather than a member, so the object can end before the block does. Remaining
		// weak pointers keep these bytes allocated too.
		alignas(ObjectType) unsigned char Storage[sizeof(ObjectType)];
	};

	template <typename ObjectType>
	FReferenceControllerBase* NewDefaultReferenceController(ObjectType* Object)
	{
		return new TReferenceControllerWithDeleter<ObjectType, DefaultDeleter<ObjectType>>(Object, DefaultDeleter<ObjectType>());
	}
	// The deleter is decayed and stored by value, so passing an lvalue copies it and the block
	// does not refer to the caller's variable.
	template <typename ObjectType, typename DeleterType>
	FReferenceControllerBase* NewCustomReferenceController(ObjectType* Object, DeleterType&& Deleter)
	{
		return new TReferenceControllerWithDeleter<ObjectType, std::decay_t<DeleterType>>(Object, std::decay_t<DeleterType>(Forward<DeleterType>(Deleter)));
	}

	// What MakeShareable returns: a raw pointer waiting to be adopted by a TSharedPtr or TSharedRef.
	template <typename ObjectType>
	struct FRawPtrProxy
	{
		// The block already exists with a shared count of 1, and the proxy has no destructor to
		// release it. It must be adopted exactly once: adopting adds no reference, so a second
		// adoption would release the same count twice.
		ObjectType* Object;
		FReferenceControllerBase* ReferenceController;

		explicit FRawPtrProxy(ObjectType* InObject) : Object(InObject), ReferenceController(InObject ? NewDefaultReferenceController(InObject) : nullptr) {}
		template <typename DeleterType>
		FRawPtrProxy(ObjectType* InObject, DeleterType&& Deleter)
			: Object(InObject), ReferenceController(InObject ? NewCustomReferenceController(InObject, Forward<DeleterType>(Deleter)) : nullptr)
		{
		}
	};

	struct FStaticCastTag {};
	struct FConstCastTag {};

	// Lets a new owner fill in TSharedFromThis's weak self-reference.
	template <typename SharedPtrType, typename ObjectType, typename OtherType, ESPMode Mode>
	inline void EnableSharedFromThis(const SharedPtrType* SharedPtr, ObjectType* Object, const TSharedFromThis<OtherType, Mode>* Shareable)
	{
		if (Shareable) { Shareable->UpdateWeakReferenceInternal(SharedPtr, Object); }
	}
	// Fallback for objects that do not derive from TSharedFromThis. An ellipsis ranks last in
	// overload resolution, so the template above wins whenever the object pointer converts to that
	// base.
	inline void EnableSharedFromThis(...) {}
}

template <typename ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
	using ElementType = ObjectType;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	explicit TSharedPtr(OtherType* InObject) : Object(InObject)
	{
		// A null pointer gets no control block, so the count reads 0 and there is nothing to
		// release.
		if (InObject)
		{
			Controller = SharedPointerInternals::NewDefaultReferenceController(InObject);
			// Must follow the Controller assignment, because the self-reference is built from this
			// pointer's block. InObject is passed twice: once with its own type and once to be
			// matched against the TSharedFromThis base.
			SharedPointerInternals::EnableSharedFromThis(this, InObject, InObject);
		}
	}
	template <typename OtherType, typename DeleterType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedPtr(OtherType* InObject, DeleterType&& Deleter) : Object(InObject)
	{
		// With a null object the deleter is not stored and will not be called.
		if (InObject)
		{
			Controller = SharedPointerInternals::NewCustomReferenceController(InObject, Forward<DeleterType>(Deleter));
			SharedPointerInternals::EnableSharedFromThis(this, InObject, InObject);
		}
	}
	// Takes over the count of 1 made by the proxy, hence no AddRef. A null proxy gives an empty
	// pointer.
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedPtr(const SharedPointerInternals::FRawPtrProxy<OtherType>& Proxy) : Object(Proxy.Object), Controller(Proxy.ReferenceController)
	{
		if (Proxy.Object) { SharedPointerInternals::EnableSharedFromThis(this, Proxy.Object, Proxy.Object); }
	}

	TSharedPtr(const TSharedPtr& Other) : Object(Other.Object), Controller(Other.Controller) { AddRef(); }
	// Ownership moves without touching the count, so the source must be cleared or its destructor
	// would release the same reference.
	TSharedPtr(TSharedPtr&& Other) noexcept : Object(Other.Object), Controller(Other.Controller)
	{
		Other.Object = nullptr;
		Other.Controller = nullptr;
	}
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Object(Other.Object), Controller(Other.Controller) { AddRef(); }
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other) noexcept : Object(Other.Object), Controller(Other.Controller)
	{
		Other.Object = nullptr;
		Other.Controller = nullptr;
	}
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Object(Other.Object), Controller(Other.Controller) { AddRef(); }
	// Aliasing: shares Other's ownership but points at InObject (usually a member or a cast of Other's object).
	template <typename OtherType>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Controller(Other.Controller) { AddRef(); }
	template <typename OtherType>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Controller(Other.Controller) { AddRef(); }

	~TSharedPtr() { Release(); }

	// The new reference is taken before the old one is dropped, so self-assignment is harmless.
	// The old reference leaves with Copy, after this pointer already holds its new value.
	TSharedPtr& operator=(const TSharedPtr& Other)
	{
		TSharedPtr Copy(Other);
		Swap(Copy);
		return *this;
	}
	TSharedPtr& operator=(TSharedPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			// Other is empty from here on. The reference held before ends up in Taken and is
			// released at the end of this block.
			TSharedPtr Taken(MoveTemp(Other));
			Swap(Taken);
		}
		return *this;
	}
	TSharedPtr& operator=(std::nullptr_t) { Reset(); return *this; }
	template <typename OtherType>
	TSharedPtr& operator=(const SharedPointerInternals::FRawPtrProxy<OtherType>& Proxy)
	{
		TSharedPtr Adopted(Proxy);
		Swap(Adopted);
		return *this;
	}

	// The object must be valid.
	TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		check(IsValid());
		// This constructor adds a reference, so the pointer keeps its own: a count of 1 becomes 2.
		return TSharedRef<ObjectType, Mode>(Object, Controller);
	}

	ObjectType* Get() const { return Object; }
	// Looks at the object pointer and not at the block. An alias made with a null InObject is
	// invalid here, yet still holds a reference.
	bool IsValid() const { return Object != nullptr; }
	explicit operator bool() const { return Object != nullptr; }
	ObjectType& operator*() const
	{
		check(IsValid());
		return *Object;
	}
	ObjectType* operator->() const
	{
		check(IsValid());
		return Object;
	}
	// The old reference is released when Empty is destroyed, after this pointer has become null.
	void Reset()
	{
		TSharedPtr Empty;
		Swap(Empty);
	}
	int32 GetSharedReferenceCount() const { return Controller ? Controller->GetSharedReferenceCount() : 0; }
	// Weak pointers are not counted, so a unique owner may still be observed through a TWeakPtr.
	bool IsUnique() const { return GetSharedReferenceCount() == 1; }

private:
	// The converting constructors read Object and Controller of handles to other types, which are
	// unrelated classes to the compiler.
	template <typename, ESPMode> friend class TSharedPtr;
	template <typename, ESPMode> friend class TSharedRef;
	template <typename, ESPMode> friend class TWeakPtr;

	// Adopts a reference that the caller already added.
	TSharedPtr(ObjectType* InObject, SharedPointerInternals::FReferenceControllerBase* InController, int) : Object(InObject), Controller(InController) {}

	void AddRef()
	{
		if (Controller) { Controller->AddSharedReference(); }
	}
	void Release()
	{
		if (Controller)
		{
			// The members are cleared before the release because it may run the object's
			// destructor, and that code can reach this pointer again. It then sees null rather
			// than a half-destroyed object.
			SharedPointerInternals::FReferenceControllerBase* Old = Controller;
			Object = nullptr;
			Controller = nullptr;
			Old->ReleaseSharedReference();
		}
	}
	void Swap(TSharedPtr& Other) noexcept
	{
		::Swap(Object, Other.Object);
		::Swap(Controller, Other.Controller);
	}

	ObjectType* Object = nullptr;
	SharedPointerInternals::FReferenceControllerBase* Controller = nullptr;
};

template <typename ObjectType, ESPMode Mode>
class TSharedRef
{
public:
	using ElementType = ObjectType;

	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	explicit TSharedRef(OtherType* InObject) : Object(InObject)
	{
		// Unlike TSharedPtr, null is refused, since the rest of the class uses Object and
		// Controller without testing them.
		check(InObject);
		Controller = SharedPointerInternals::NewDefaultReferenceController(InObject);
		SharedPointerInternals::EnableSharedFromThis(this, InObject, InObject);
	}
	template <typename OtherType, typename DeleterType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedRef(OtherType* InObject, DeleterType&& Deleter) : Object(InObject)
	{
		check(InObject);
		Controller = SharedPointerInternals::NewCustomReferenceController(InObject, Forward<DeleterType>(Deleter));
		SharedPointerInternals::EnableSharedFromThis(this, InObject, InObject);
	}
	// Adopts the proxy's single reference, so the count stays at 1. A proxy made from null trips
	// the check.
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedRef(const SharedPointerInternals::FRawPtrProxy<OtherType>& Proxy) : Object(Proxy.Object), Controller(Proxy.ReferenceController)
	{
		check(Proxy.Object);
		SharedPointerInternals::EnableSharedFromThis(this, Proxy.Object, Proxy.Object);
	}

	TSharedRef(const TSharedRef& Other) : Object(Other.Object), Controller(Other.Controller) { Controller->AddSharedReference(); }
	// A moved-from reference keeps its object: a TSharedRef is never null.
	TSharedRef(TSharedRef&& Other) : TSharedRef(static_cast<const TSharedRef&>(Other)) {}
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TSharedRef(const TSharedRef<OtherType, Mode>& Other) : Object(Other.Object), Controller(Other.Controller) { Controller->AddSharedReference(); }
	// Aliasing, as for TSharedPtr.
	template <typename OtherType>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Controller(Other.Controller)
	{
		check(InObject);
		Controller->AddSharedReference();
	}

	// No null test is needed because moves copy instead of clearing the source, so Controller
	// stays set for the whole life of the reference.
	~TSharedRef() { Controller->ReleaseSharedReference(); }

	TSharedRef& operator=(const TSharedRef& Other)
	{
		// The old pair is swapped into Copy and released at the end of the function, which also
		// makes self-assignment harmless.
		TSharedRef Copy(Other);
		::Swap(Object, Copy.Object);
		::Swap(Controller, Copy.Controller);
		return *this;
	}
	// Moving costs a count increment and decrement like a copy, because the source must stay
	// usable.
	TSharedRef& operator=(TSharedRef&& Other) { return *this = static_cast<const TSharedRef&>(Other); }
	// The temporary adopts the proxy's count of 1, the assignment raises it to 2, and the
	// temporary's destruction brings it back to 1.
	template <typename OtherType>
	TSharedRef& operator=(const SharedPointerInternals::FRawPtrProxy<OtherType>& Proxy) { return *this = TSharedRef(Proxy); }

	// Returns a reference where TSharedPtr::Get returns a pointer, so generic code has to take the
	// address here.
	ObjectType& Get() const { return *Object; }
	ObjectType& operator*() const { return *Object; }
	ObjectType* operator->() const { return Object; }
	// Always true; here so generic code can treat refs and pointers alike.
	bool IsValid() const { return true; }
	int32 GetSharedReferenceCount() const { return Controller->GetSharedReferenceCount(); }
	bool IsUnique() const { return GetSharedReferenceCount() == 1; }

	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

private:
	template <typename, ESPMode> friend class TSharedPtr;
	template <typename, ESPMode> friend class TSharedRef;
	template <typename, ESPMode> friend class TWeakPtr;
	// Needs the private adopting constructor, as a new block already carries its first reference.
	template <typename T, ESPMode M, typename... Args> friend TSharedRef<T, M> MakeShared(Args&&...);

	// Shares an existing controller, adding a reference.
	TSharedRef(ObjectType* InObject, SharedPointerInternals::FReferenceControllerBase* InController) : Object(InObject), Controller(InController)
	{
		Controller->AddSharedReference();
	}
	// Adopts a fresh controller whose one reference is ours.
	TSharedRef(ObjectType* InObject, SharedPointerInternals::FReferenceControllerBase* InController, int) : Object(InObject), Controller(InController) {}

	// Neither member has a default value; each constructor must set both to non-null.
	ObjectType* Object;
	SharedPointerInternals::FReferenceControllerBase* Controller;
};

template <typename ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
	using ElementType = ObjectType;

	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	// Adds to the weak count, which keeps the control block readable but does not keep the object
	// alive.
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared) : Object(Shared.Object), Controller(Shared.Controller) { AddRef(); }
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TWeakPtr(const TSharedRef<OtherType, Mode>& Shared) : Object(Shared.Object), Controller(Shared.Controller) { AddRef(); }
	TWeakPtr(const TWeakPtr& Other) : Object(Other.Object), Controller(Other.Controller) { AddRef(); }
	// The weak reference changes hands with no count change, so the source is cleared to stop it
	// releasing.
	TWeakPtr(TWeakPtr&& Other) noexcept : Object(Other.Object), Controller(Other.Controller)
	{
		Other.Object = nullptr;
		Other.Controller = nullptr;
	}
	template <typename OtherType>
		requires(std::is_convertible_v<OtherType*, ObjectType*>)
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other) : Object(Other.Object), Controller(Other.Controller) { AddRef(); }
	~TWeakPtr() { Release(); }

	TWeakPtr& operator=(const TWeakPtr& Other)
	{
		TWeakPtr Copy(Other);
		Swap(Copy);
		return *this;
	}
	TWeakPtr& operator=(TWeakPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			TWeakPtr Taken(MoveTemp(Other));
			Swap(Taken);
		}
		return *this;
	}
	// Builds a temporary weak pointer and moves it in, so the previous weak reference is released
	// after the new one is in place.
	template <typename OtherType>
	TWeakPtr& operator=(const TSharedPtr<OtherType, Mode>& Shared) { return *this = TWeakPtr(Shared); }
	template <typename OtherType>
	TWeakPtr& operator=(const TSharedRef<OtherType, Mode>& Shared) { return *this = TWeakPtr(Shared); }
	TWeakPtr& operator=(std::nullptr_t) { Reset(); return *this; }

	// A shared pointer to the object, or null once it is gone.
	TSharedPtr<ObjectType, Mode> Pin() const
	{
		// A default or reset weak pointer fails the first tests; one whose object is gone fails
		// the last, as its shared count is 0.
		if (Object && Controller && Controller->ConditionallyAddSharedReference())
		{
			// The reference was added by the condition above, so this constructor adopts it.
			// Adding another would leave the object with a count that never reaches 0.
			return TSharedPtr<ObjectType, Mode>(Object, Controller, 0);
		}
		return TSharedPtr<ObjectType, Mode>();
	}
	// Answers for this moment and takes no reference. Code that goes on to use the object should
	// hold the result of Pin.
	bool IsValid() const { return Object && Controller && Controller->GetSharedReferenceCount() > 0; }
	void Reset()
	{
		TWeakPtr Empty;
		Swap(Empty);
	}
	// Compares addresses with the live object. Once the object is gone Pin gives null, so the
	// result is then true for a null Other.
	bool HasSameObject(const void* Other) const { return Pin().Get() == Other; }

	// For hashing and comparison only; the object may be gone.
	ObjectType* GetRawPointerForComparison() const { return Object; }

private:
	template <typename, ESPMode> friend class TWeakPtr;

	void AddRef()
	{
		if (Controller) { Controller->AddWeakReference(); }
	}
	void Release()
	{
		if (Controller)
		{
			SharedPointerInternals::FReferenceControllerBase* Old = Controller;
			Object = nullptr;
			Controller = nullptr;
			// May free the control block if this was the last weak reference and the shared owners
			// are gone.
			Old->ReleaseWeakReference();
		}
	}
	void Swap(TWeakPtr& Other) noexcept
	{
		::Swap(Object, Other.Object);
		::Swap(Controller, Other.Controller);
	}

	// Keeps its old address after the object is destroyed, so it must not be dereferenced without
	// a successful Pin.
	ObjectType* Object = nullptr;
	SharedPointerInternals::FReferenceControllerBase* Controller = nullptr;
};

// Derive from this to get AsShared()/AsWeak() for an object owned by shared pointers.
template <typename ObjectType, ESPMode Mode>
class TSharedFromThis
{
public:
	// The object must already be owned by a shared pointer.
	TSharedRef<ObjectType, Mode> AsShared()
	{
		// Pin fails in the object's constructor, where WeakThis is not filled in yet, and in its
		// destructor, where the shared count is already 0. The check fires in both cases.
		TSharedPtr<ObjectType, Mode> Shared = WeakThis.Pin();
		check(Shared.IsValid());
		return Shared.ToSharedRef();
	}
	TSharedRef<const ObjectType, Mode> AsShared() const
	{
		// Converts to a weak pointer to const before pinning, so a const object hands out const
		// access only.
		TSharedPtr<const ObjectType, Mode> Shared = TWeakPtr<const ObjectType, Mode>(WeakThis).Pin();
		check(Shared.IsValid());
		return Shared.ToSharedRef();
	}
	TWeakPtr<ObjectType, Mode> AsWeak() { return WeakThis; }
	TWeakPtr<const ObjectType, Mode> AsWeak() const { return WeakThis; }
	bool DoesSharedInstanceExist() const { return WeakThis.IsValid(); }

	// Used by shared pointers when they take ownership.
	template <typename SharedPtrType, typename OtherType>
	void UpdateWeakReferenceInternal(const SharedPtrType* SharedPtr, OtherType* Object) const
	{
		// The first owner wins: while that owner's block is live, later calls leave the
		// self-reference alone.
		if (!WeakThis.IsValid())
		{
			// WeakThis stores a non-const pointer, so const is removed here; the const overloads
			// of AsShared and AsWeak put it back.
			ObjectType* Self = static_cast<ObjectType*>(const_cast<std::remove_const_t<OtherType>*>(Object));
			// The aliasing constructor combines the owner's block with the pointer to Self. The
			// temporary raises the shared count from 1 to 2 and drops it to 1 again, leaving one
			// extra weak reference.
			WeakThis = TSharedPtr<ObjectType, Mode>(*SharedPtr, Self);
		}
	}

protected:
	TSharedFromThis() = default;
	// A copied object is a separate object with its own owner, so it starts with an empty
	// WeakThis. Copying it would make AsShared return the source object.
	TSharedFromThis(const TSharedFromThis&) {}
	// Assignment changes the object's contents and not who owns it, so WeakThis stays as it was.
	TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
	~TSharedFromThis() = default;

	// Gives a derived class a reference to its own type, where AsShared would give the type named
	// in the base. The same ownership condition applies.
	template <typename OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* This)
	{
		return StaticCastSharedRef<OtherType>(This->AsShared());
	}
	template <typename OtherType>
	static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* This)
	{
		return StaticCastSharedRef<const OtherType>(This->AsShared());
	}

private:
	// Mutable because ownership can be taken through a pointer to const, and the update method is
	// const. Being weak, it does not keep its own object alive.
	mutable TWeakPtr<ObjectType, Mode> WeakThis;
};

template <typename ObjectType, ESPMode Mode = ESPMode::Fast, typename... ArgTypes>
inline TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	// The object's constructor runs here, before any self-reference exists, so it cannot call
	// AsShared.
	auto* Controller = new SharedPointerInternals::TIntrusiveReferenceController<ObjectType>(Forward<ArgTypes>(Args)...);
	ObjectType* Object = Controller->GetObjectPtr();
	// The final 0 selects the adopting constructor, so the count stays at 1 rather than becoming
	// 2.
	TSharedRef<ObjectType, Mode> Result(Object, Controller, 0);
	SharedPointerInternals::EnableSharedFromThis(&Result, Object, Object);
	return Result;
}

// Null is accepted and yields a proxy without a block, which becomes an empty TSharedPtr but trips
// the check of a TSharedRef.
template <typename ObjectType>
inline SharedPointerInternals::FRawPtrProxy<ObjectType> MakeShareable(ObjectType* Object)
{
	return SharedPointerInternals::FRawPtrProxy<ObjectType>(Object);
}
// The deleter replaces delete for this object, for instance when it came from a pool or another
// allocator.
template <typename ObjectType, typename DeleterType>
inline SharedPointerInternals::FRawPtrProxy<ObjectType> MakeShareable(ObjectType* Object, DeleterType&& Deleter)
{
	return SharedPointerInternals::FRawPtrProxy<ObjectType>(Object, Forward<DeleterType>(Deleter));
}

// Casts keep sharing ownership with the source.
template <typename ToType, typename FromType, ESPMode Mode>
inline TSharedRef<ToType, Mode> StaticCastSharedRef(const TSharedRef<FromType, Mode>& Ref)
{
	// The aliasing constructor adds a reference on the same block. The cast is not verified at run
	// time, so the caller must know that the object really is a ToType.
	return TSharedRef<ToType, Mode>(Ref, static_cast<ToType*>(&Ref.Get()));
}
template <typename ToType, typename FromType, ESPMode Mode>
inline TSharedPtr<ToType, Mode> StaticCastSharedPtr(const TSharedPtr<FromType, Mode>& Ptr)
{
	// A null source gives a fully empty pointer, with no block attached.
	return Ptr ? TSharedPtr<ToType, Mode>(Ptr, static_cast<ToType*>(Ptr.Get())) : TSharedPtr<ToType, Mode>();
}
template <typename ToType, typename FromType, ESPMode Mode>
inline TSharedRef<ToType, Mode> ConstCastSharedRef(const TSharedRef<FromType, Mode>& Ref)
{
	return TSharedRef<ToType, Mode>(Ref, const_cast<ToType*>(&Ref.Get()));
}
template <typename ToType, typename FromType, ESPMode Mode>
inline TSharedPtr<ToType, Mode> ConstCastSharedPtr(const TSharedPtr<FromType, Mode>& Ptr)
{
	return Ptr ? TSharedPtr<ToType, Mode>(Ptr, const_cast<ToType*>(Ptr.Get())) : TSharedPtr<ToType, Mode>();
}
template <typename ToType, typename FromType, ESPMode Mode>
inline TWeakPtr<ToType, Mode> StaticCastWeakPtr(const TWeakPtr<FromType, Mode>& Weak)
{
	// Pins for the length of the cast, so the pointer is converted while the object is alive. An
	// expired source gives an empty weak pointer.
	return TWeakPtr<ToType, Mode>(StaticCastSharedPtr<ToType>(Weak.Pin()));
}

// Comparison is by object address.
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TSharedPtr<A, Mode>& L, const TSharedPtr<B, Mode>& R) { return L.Get() == R.Get(); }
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TSharedRef<A, Mode>& L, const TSharedRef<B, Mode>& R) { return &L.Get() == &R.Get(); }
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TSharedPtr<A, Mode>& L, const TSharedRef<B, Mode>& R) { return L.Get() == &R.Get(); }
// Expired weak pointers pin to null, so two of them compare equal even if they once pointed at
// different objects.
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TWeakPtr<A, Mode>& L, const TWeakPtr<B, Mode>& R) { return L.Pin().Get() == R.Pin().Get(); }
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TWeakPtr<A, Mode>& L, const TSharedPtr<B, Mode>& R) { return L.Pin().Get() == R.Get(); }
// An expired weak pointer never equals a reference, whose address is not null.
template <typename A, typename B, ESPMode Mode>
inline bool operator==(const TWeakPtr<A, Mode>& L, const TSharedRef<B, Mode>& R) { return L.Pin().Get() == &R.Get(); }
template <typename A, ESPMode Mode>
inline bool operator==(const TSharedPtr<A, Mode>& L, std::nullptr_t) { return !L.IsValid(); }
// True for an expired weak pointer as well as for one that was never set.
template <typename A, ESPMode Mode>
inline bool operator==(const TWeakPtr<A, Mode>& L, std::nullptr_t) { return !L.IsValid(); }

template <typename T, ESPMode Mode>
inline uint32 GetTypeHash(const TSharedPtr<T, Mode>& Ptr) { return GetTypeHash(Ptr.Get()); }
template <typename T, ESPMode Mode>
inline uint32 GetTypeHash(const TSharedRef<T, Mode>& Ref) { return GetTypeHash(&Ref.Get()); }
// Uses the stored address without pinning, so the hash does not change when the object dies.
template <typename T, ESPMode Mode>
inline uint32 GetTypeHash(const TWeakPtr<T, Mode>& Weak) { return GetTypeHash(Weak.GetRawPointerForComparison()); }
