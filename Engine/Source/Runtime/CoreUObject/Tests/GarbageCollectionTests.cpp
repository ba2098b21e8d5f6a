#include <gtest/gtest.h>

#include "ReflectionFixture.h"
#include "UObject/GCObject.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

void RegisterCoreUObjectTestsTypes();

namespace
{
	class GarbageCollectionTests : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { RegisterCoreUObjectTestsTypes(); }
	};

	struct FHolder : public FGCObject
	{
		UObject* Held = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	};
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
	Root->Objects.Add(InArray);
	Root->ObjectMap.Add(TEXT("Key"), InMapValue);
	Root->Derived.Target = InStruct;
	InStruct->Objects.Add(Chained);
	Root->ClassSet.Add(UTestChild::StaticClass());
	FHolder Holder;
	UTestObject* HeldByFGCObject = NewObject<UTestObject>();
	Holder.Held = HeldByFGCObject;
	UTestChild* WithSubobject = NewObject<UTestChild>();
	UTestObject* Subobject = WithSubobject->Sub;
	Root->Objects.Add(WithSubobject);

	TWeakObjectPtr<UTestObject> WeakOrphan(Orphan);
	TWeakObjectPtr<UTestObject> WeakChained(Chained);
	ASSERT_TRUE(WeakOrphan.IsValid());

	CollectGarbage();

	EXPECT_FALSE(WeakOrphan.IsValid());
	EXPECT_TRUE(WeakOrphan.IsStale());
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Orphan));
	EXPECT_EQ(WeakChained.Get(), Chained);
	for (UObject* Kept : {static_cast<UObject*>(Root), static_cast<UObject*>(InArray), static_cast<UObject*>(InMapValue), static_cast<UObject*>(InStruct), static_cast<UObject*>(Chained),
			 static_cast<UObject*>(HeldByFGCObject), static_cast<UObject*>(WithSubobject), static_cast<UObject*>(Subobject)})
	{
		EXPECT_TRUE(GUObjectArray.IsLiveObject(Kept));
	}
	EXPECT_TRUE(GUObjectArray.IsLiveObject(GetDefault<UTestChild>()));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(UTestChild::StaticClass()));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(GetTransientPackage()));

	// Dropping the last reference frees the object on the next collection.
	Root->Objects.Empty();
	Holder.Held = nullptr;
	CollectGarbage();
	EXPECT_TRUE(WeakChained.IsValid());
	EXPECT_FALSE(GUObjectArray.IsLiveObject(InArray));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(HeldByFGCObject));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(WithSubobject));
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Subobject));
	EXPECT_TRUE(GUObjectArray.IsLiveObject(InStruct));

	Root->ObjectMap.Empty();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(InMapValue));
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
	Root->ObjectRef = Doomed;
	Root->Objects.Add(Doomed);
	Root->NameSet.Add(TEXT("Kept"));
	Doomed->MarkPendingKill();
	TWeakObjectPtr<UTestObject> Weak(Doomed);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Weak.Get(true), Doomed);
	CollectGarbage();
	EXPECT_EQ(Root->ObjectRef, nullptr);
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
	Holder->Speaker = Speaker;
	EXPECT_EQ(Holder->Speaker.GetInterface(), static_cast<ITestSpeaker*>(Speaker));
	FInterfaceProperty* Property = CastField<FInterfaceProperty>(UTestChild::StaticClass()->FindPropertyByName(TEXT("Speaker")));
	ASSERT_NE(Property, nullptr);
	EXPECT_EQ(Property->InterfaceClass, UTestSpeaker::StaticClass());
	CollectGarbage();
	EXPECT_TRUE(GUObjectArray.IsLiveObject(Speaker));
	Speaker->MarkPendingKill();
	CollectGarbage();
	EXPECT_FALSE(GUObjectArray.IsLiveObject(Speaker));
	EXPECT_EQ(Holder->Speaker.GetObject(), nullptr);
	EXPECT_EQ(Holder->Speaker.GetInterface(), nullptr);
	Holder->RemoveFromRoot();
	CollectGarbage();
}
