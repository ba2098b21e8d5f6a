/*
 * Checks what CollectGarbage frees, keeps and clears. An object survives when references lead to
 * it from a rooted object or an FGCObject; weak pointers do not count, and a pending-kill mark
 * overrides the references tested here. The tests usually root a holder, attach objects to it,
 * collect, and then ask GUObjectArray about the raw addresses, since the objects themselves may be
 * gone. The object array and root set are shared by the whole process, so each rooted holder is
 * unrooted before its test ends.
 */
#include <gtest/gtest.h>

#include "ReflectionFixture.h"
#include "UObject/GCObject.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"
#include "UObject/WeakObjectPtr.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class GarbageCollectionTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	// The base class registers each instance with the collector for as long as it lives. Held
	// therefore counts as a reference although this struct is not a UObject and has no reflected
	// properties.
	struct FHolder : public FGCObject
	{
		UObject* Held = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	};

	// The call itself names a dead object; the sanitizer's type check at the call site would read it, so it
	// is off here. Under ASan any read of the freed memory inside the function would still be reported.
	__attribute__((no_sanitize("vptr"))) bool AskValidLowLevel(const UObject* Object, bool bFast)
	{
		return bFast ? Object->IsValidLowLevelFast() : Object->IsValidLowLevel();
	}
}

TEST_F(GarbageCollectionTests, UnreachableObjectsAreFreedAndReachableOnesKept)
{
	UTestObject* Root = NewObject<UTestObject>();
	Root->AddToRoot();
	UTestObject* InArray = NewObject<UTestObject>();
	UTestObject* InMapValue = NewObject<UTestObject>();
	UTestObject* InStruct = NewObject<UTestObject>();
	UTestObject* Chained = NewObject<UTestObject>();
	UTestObject* Orphan = NewObject<UTestObject>();
	// Each object hangs on a different kind of link: an array element, a map value and a struct
	// member, with Chained two steps away behind InStruct. Orphan gets no link at all.
	Root->Objects.Add(InArray);
	Root->ObjectMap.Add(TEXT("Key"), InMapValue);
	Root->Derived.Target = InStruct;
	InStruct->Objects.Add(Chained);
	Root->ClassSet.Add(UTestChild::StaticClass());
	FHolder Holder;
	UTestObject* HeldByFGCObject = NewObject<UTestObject>();
	Holder.Held = HeldByFGCObject;
	UTestChild* WithSubobject = NewObject<UTestChild>();
	// Root will refer only to the owner, so the subobject has to be kept through it.
	UTestObject* Subobject = WithSubobject->Sub;
	Root->Objects.Add(WithSubobject);

	TWeakObjectPtr<UTestObject> WeakOrphan(Orphan);
	TWeakObjectPtr<UTestObject> WeakChained(Chained);
	ASSERT_TRUE(WeakOrphan.IsValid());

	CollectGarbage();

	EXPECT_FALSE(WeakOrphan.IsValid());
	// Stale means that the pointer once named an object that is now gone, unlike one that was
	// never set.
	EXPECT_TRUE(WeakOrphan.IsStale());
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Orphan));
	EXPECT_FALSE(AskValidLowLevel(Orphan, true));
	EXPECT_FALSE(AskValidLowLevel(Orphan, false));
	// The counterpart with a live object shows that the check does not simply answer false.
	EXPECT_TRUE(AskValidLowLevel(Chained, true));
	EXPECT_EQ(WeakChained.Get(), Chained);
	// The casts give the braced list a single element type, which the loop needs to deduce it.
	for (UObject* Kept : {static_cast<UObject*>(Root), static_cast<UObject*>(InArray), static_cast<UObject*>(InMapValue), static_cast<UObject*>(InStruct), static_cast<UObject*>(Chained),
			 static_cast<UObject*>(HeldByFGCObject), static_cast<UObject*>(WithSubobject), static_cast<UObject*>(Subobject)})
	{
		EXPECT_TRUE(GUObjectArray.IsLiveObject(Kept));
	}
	// Nothing in this test roots the default object, the class or the transient package; they have
	// to survive without its help.
	EXPECT_TRUE(GUObjectArray.IsLiveObject(GetDefault<UTestChild>()));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(UTestChild::StaticClass()));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(GetTransientPackage()));

	// Dropping the last reference frees the object on the next collection.
	Root->Objects.Empty();
	Holder.Held = nullptr;
	CollectGarbage();
	// InArray, WithSubobject with its subobject, and HeldByFGCObject have lost their only links.
	// InStruct is still reached through Root's Derived.Target, and Chained through InStruct.
	EXPECT_TRUE(WeakChained.IsValid());
	EXPECT_FALSE(GUObjectArray.IsLiveObject(InArray));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(HeldByFGCObject));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(WithSubobject));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Subobject));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(InStruct));

	Root->ObjectMap.Empty();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(InMapValue));
	// Once unrooted, Root goes and takes InStruct and Chained along in the same collection,
	// although the references between them are still set.
	Root->RemoveFromRoot();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Root));
	EXPECT_FALSE(WeakChained.IsValid());
}

TEST_F(GarbageCollectionTests, PendingKillReferencesAreClearedAndObjectsFreed)
{
	UTestObject* Root = NewObject<UTestObject>();
	Root->AddToRoot();
	UTestObject* Doomed = NewObject<UTestObject>();
	// Two references from a rooted object would keep an ordinary object alive; the mark set below
	// makes them count for nothing.
	Root->ObjectRef = Doomed;
	Root->Objects.Add(Doomed);
	Root->NameSet.Add(TEXT("Kept"));
	Doomed->MarkPendingKill();
	TWeakObjectPtr<UTestObject> Weak(Doomed);
	EXPECT_FALSE(Weak.IsValid());
	// Passing true also accepts pending-kill objects, so the address can be had until the
	// collection frees it. A plain Get or IsValid already treats the object as gone.
	EXPECT_EQ(Weak.Get(true), Doomed);
	CollectGarbage();
	EXPECT_EQ(Root->ObjectRef, nullptr);
	// The array keeps its length and the entry becomes null, so code walking such an array must
	// expect null elements after a collection.
	ASSERT_EQ(Root->Objects.Num(), 1);
	EXPECT_EQ(Root->Objects[0], nullptr);
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Doomed));
	EXPECT_EQ(Weak.Get(true), nullptr);
	Root->RemoveFromRoot();
	CollectGarbage();
}

TEST_F(GarbageCollectionTests, InterfaceReferencesKeepTheirObject)
{
	UTestChild* Holder = NewObject<UTestChild>();
	Holder->AddToRoot();
	UTestChild* Speaker = NewObject<UTestChild>();
	// The assignment fills two pointers, one to the object and one to its ITestSpeaker part, and
	// these may be different addresses.
	Holder->Speaker = Speaker;
	EXPECT_EQ(Holder->Speaker.GetInterface(), static_cast<ITestSpeaker*>(Speaker));
	FInterfaceProperty* Property = CastField<FInterfaceProperty>(UTestChild::StaticClass()->FindPropertyByName(TEXT("Speaker")));
	ASSERT_NE(Property, nullptr);
	// The property names the reflected class UTestSpeaker, not the C++ interface ITestSpeaker.
	EXPECT_EQ(Property->InterfaceClass, UTestSpeaker::StaticClass());
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Speaker));
	Speaker->MarkPendingKill();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Speaker));
	EXPECT_EQ(Holder->Speaker.GetObject(), nullptr);
	// Both pointers must be cleared together; an interface pointer left behind would lead into
	// freed memory.
	EXPECT_EQ(Holder->Speaker.GetInterface(), nullptr);
	Holder->RemoveFromRoot();
	CollectGarbage();
}

TEST_F(GarbageCollectionTests, ClassAddReferencedObjectsKeepsWhatReflectionCannotSee)
{
	UTestHiddenHolder* Holder = NewObject<UTestHiddenHolder>();
	Holder->AddToRoot();
	UTestObject* Hidden = NewObject<UTestObject>();
	// The assignment itself registers nothing. The reference counts because the holder's class
	// reports it while the collector runs.
	Holder->Hidden = Hidden;
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Hidden));
	// A pending-kill object reported this way is freed and the reference cleared.
	Hidden->MarkPendingKill();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Hidden));
	EXPECT_EQ(Holder->Hidden, nullptr);
	Holder->RemoveFromRoot();
	// The log is static and shared by all instances, so it is emptied just before the collection
	// that destroys this holder.
	UTestHiddenHolder::DestroySteps.Empty();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Holder));
	// Comparing the whole text checks the order of the steps as well as that each was logged once.
	EXPECT_TRUE(UTestHiddenHolder::DestroySteps == TEXT("BFD"));
}

TEST_F(GarbageCollectionTests, WeakPointersCompareHashAndConvertWithoutKeepingObjectsAlive)
{
	UTestChild* Child = NewObject<UTestChild>();
	UTestObject* Other = NewObject<UTestObject>();
	const TWeakObjectPtr<UTestChild> WeakChild(Child);
	// Converting to a base or const type must keep naming the same object, so that comparisons and
	// map lookups still match.
	const TWeakObjectPtr<UTestObject> AsBase(WeakChild);
	const TWeakObjectPtr<const UObject> AsConst(Child);
	EXPECT_EQ(AsBase.Get(), Child);
	EXPECT_EQ(AsConst.Get(), Child);
	EXPECT_TRUE(AsBase == TWeakObjectPtr<UTestObject>(Child));
	EXPECT_TRUE(AsBase != TWeakObjectPtr<UTestObject>(Other));
	EXPECT_TRUE(AsBase == Child);
	EXPECT_FALSE(TWeakObjectPtr<UTestObject>(nullptr).IsValid());
	// A pointer that was never set is neither valid nor stale.
	EXPECT_FALSE(TWeakObjectPtr<UTestObject>().IsStale());

	// The key's hash must not depend on the object being alive, or the lookup after the collection
	// below would miss its entry.
	TMap<TWeakObjectPtr<UTestObject>, int32> ByObject;
	ByObject.Add(Child, 1);
	ByObject.Add(Other, 2);
	EXPECT_EQ(ByObject.FindRef(AsBase), 1);

	TWeakObjectPtr<UTestObject> Reset(Other);
	Reset.Reset();
	EXPECT_FALSE(Reset.IsValid());
	EXPECT_FALSE(Reset.IsStale());

	// Neither is referenced from anywhere the collector looks: both go, and the keys still find their entries.
	CollectGarbage();
	EXPECT_FALSE(AsBase.IsValid());
	EXPECT_TRUE(AsConst.IsStale());
	EXPECT_EQ(AsBase.Get(true), nullptr);
	EXPECT_EQ(ByObject.FindRef(AsBase), 1);
	// A new object never answers to a dead one's pointer.
	UTestChild* Newer = NewObject<UTestChild>();
	// Newer may get the slot or even the address Child had, so neither is enough to decide
	// equality.
	EXPECT_FALSE(AsBase == Newer);
	EXPECT_FALSE(TWeakObjectPtr<UTestObject>(Newer) == AsBase);
}

TEST_F(GarbageCollectionTests, SetElementsMapKeysStructArraysAndFixedArraysKeepTheirObjects)
{
	UTestHiddenHolder* Holder = NewObject<UTestHiddenHolder>();
	Holder->AddToRoot();
	UTestObject* InSet = NewObject<UTestObject>();
	UTestObject* AsKey = NewObject<UTestObject>();
	UTestObject* InStructArray = NewObject<UTestObject>();
	UTestObject* InFixed = NewObject<UTestObject>();
	Holder->ObjectSet.Add(InSet);
	Holder->ObjectKeys.Add(AsKey, 1);
	Holder->Structs.AddDefaulted(2);
	// Index 1 is used here and in FixedRefs, so the collector has to go past the first element to
	// find the object.
	Holder->Structs[1].Target = InStructArray;
	Holder->FixedRefs[1] = InFixed;
	CollectGarbage();
	for (UObject* Kept : {static_cast<UObject*>(InSet), static_cast<UObject*>(AsKey), static_cast<UObject*>(InStructArray), static_cast<UObject*>(InFixed)})
	{
		EXPECT_TRUE(GUObjectArray.IsLiveObject(Kept));
	}

	// Pending kill: each is freed and no reference to it is left behind.
	for (UObject* Doomed : {static_cast<UObject*>(InSet), static_cast<UObject*>(AsKey), static_cast<UObject*>(InStructArray), static_cast<UObject*>(InFixed)})
	{
		Doomed->MarkPendingKill();
	}
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(InSet));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(AsKey));
	// Sets and maps lose the whole entry, whereas struct members and fixed array elements stay in
	// place and become null.
	EXPECT_FALSE(Holder->ObjectSet.Contains(InSet));
	EXPECT_FALSE(Holder->ObjectKeys.Contains(AsKey));
	EXPECT_EQ(Holder->Structs[1].Target, nullptr);
	EXPECT_EQ(Holder->FixedRefs[1], nullptr);
	Holder->RemoveFromRoot();
	CollectGarbage();
}

TEST_F(GarbageCollectionTests, FreedSlotsAreReusedWithoutReviving)
{
	TArray<TWeakObjectPtr<UTestObject>> Dead;
	int32 SlotsAfterFirstRound = 0;
	for (int32 Round = 0; Round < 50; ++Round)
	{
		for (int32 Index = 0; Index < 20; ++Index)
		{
			UTestObject* Object = NewObject<UTestObject>();
			// Only the first round is remembered, and weakly, so remembering does not keep the
			// objects alive.
			if (Round == 0) { Dead.Add(Object); }
		}
		CollectGarbage();
		// Read after the first collection as the baseline: the other 49 rounds have to fit into
		// the slots already there.
		if (Round == 0) { SlotsAfterFirstRound = GUObjectArray.GetObjectArrayNum(); }
	}
	// A thousand objects made and freed in rounds of twenty hold the slots of one round, not a thousand.
	EXPECT_EQ(GUObjectArray.GetObjectArrayNum(), SlotsAfterFirstRound);

	// The slots of the first round now hold newer objects; weak pointers to the dead ones stay dead.
	UTestObject* Newer = NewObject<UTestObject>();
	const TWeakObjectPtr<UTestObject> WeakNewer(Newer);
	for (const TWeakObjectPtr<UTestObject>& Weak : Dead)
	{
		EXPECT_EQ(Weak.Get(true), nullptr);
		EXPECT_FALSE(Weak == WeakNewer);
	}
	// Newer is not rooted, but no collection runs after it was made, so it must still resolve.
	EXPECT_EQ(WeakNewer.Get(), Newer);
}
