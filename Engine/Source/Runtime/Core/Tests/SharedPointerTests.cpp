/*
 * Tests the shared, weak and unique pointers by watching when objects die. The tracked types count
 * their live instances in static counters, which the fixture zeroes before a test and expects to
 * be zero again after it. The tests combine those counters with the shared reference counts to
 * follow ownership through copies, moves, casts, aliasing and self-references.
 */
#include "Containers/Set.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

namespace
{
	// Counts live instances so each test can see exactly when objects die.
	struct FTracked
	{
		static inline int32 Alive = 0;
		int32 Value;
		explicit FTracked(int32 InValue = 0) : Value(InValue) { ++Alive; }
		// Copies must be counted as well, since the destructor decrements for them too; an
		// implicit copy constructor would let Alive go negative.
		FTracked(const FTracked& Other) : Value(Other.Value) { ++Alive; }
		// Virtual, because a TUniquePtr<FTracked> below deletes an FTrackedChild through the base
		// pointer.
		virtual ~FTracked() { --Alive; }
	};
	struct FTrackedChild : FTracked
	{
		int32 Extra;
		FTrackedChild(int32 InValue, int32 InExtra) : FTracked(InValue), Extra(InExtra) {}
	};

	struct FNode : TSharedFromThis<FNode>
	{
		static inline int32 Alive = 0;
		// Next owns the following node while Parent only observes, so a chain linked in both
		// directions can still be freed.
		TSharedPtr<FNode> Next;
		TWeakPtr<FNode> Parent;
		FNode() { ++Alive; }
		~FNode() { --Alive; }
		TSharedRef<FNode> Self() { return AsShared(); }
	};
	struct FDerivedNode : FNode
	{
		int32 Depth = 3;
		// The self-reference is declared for FNode, so AsShared would give the base type;
		// SharedThis takes the type from the pointer it is given.
		TSharedRef<FDerivedNode> SelfAsDerived() { return SharedThis(this); }
	};

	class SharedPointerTests : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FTracked::Alive = 0;
			FNode::Alive = 0;
		}
		// Runs after the locals of the test body are destroyed, so a count above zero is a leak
		// and one below zero an extra destruction.
		void TearDown() override
		{
			EXPECT_EQ(FTracked::Alive, 0);
			EXPECT_EQ(FNode::Alive, 0);
		}
	};
}

TEST_F(SharedPointerTests, OwnershipAndCounts)
{
	TSharedPtr<FTracked> Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_FALSE(Empty);
	EXPECT_EQ(Empty.Get(), nullptr);
	EXPECT_EQ(Empty.GetSharedReferenceCount(), 0);
	EXPECT_TRUE(Empty == nullptr);

	{
		TSharedRef<FTracked> Ref = MakeShared<FTracked>(5);
		EXPECT_EQ(FTracked::Alive, 1);
		EXPECT_TRUE(Ref.IsUnique());
		TSharedPtr<FTracked> Ptr = Ref;
		EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
		TSharedPtr<FTracked> Moved = MoveTemp(Ptr);
		EXPECT_FALSE(Ptr.IsValid());
		// A move hands over the existing reference, so the count stays at 2 and Ptr ends up empty.
		EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
		Moved.Reset();
		EXPECT_EQ(Ref.GetSharedReferenceCount(), 1);
		EXPECT_EQ(Ref->Value, 5);
		EXPECT_EQ((*Ref).Value, 5);

		// A moved-from TSharedRef keeps its object.
		TSharedRef<FTracked> Other = MoveTemp(Ref);
		EXPECT_EQ(Ref->Value, 5);
		EXPECT_TRUE(Other == Ref);
	}
	EXPECT_EQ(FTracked::Alive, 0);

	TSharedPtr<FTracked> FromRaw(new FTracked(1));
	TSharedPtr<FTracked> FromShareable = MakeShareable(new FTracked(2));
	TSharedRef<FTracked> RefFromRaw(new FTracked(3));
	EXPECT_EQ(FTracked::Alive, 3);
	// The assignment drops the last reference to object 1, which takes the live count from 3 to 2.
	FromRaw = FromShareable;
	EXPECT_EQ(FTracked::Alive, 2);
	EXPECT_EQ(FromRaw.GetSharedReferenceCount(), 2);
	TSharedPtr<FTracked>& FromRawAlias = FromRaw;
	// This is a self-assignment through an alias. It must not release the object before taking it
	// again.
	FromRaw = FromRawAlias;
	EXPECT_EQ(FromRaw.GetSharedReferenceCount(), 2);
	FromShareable = nullptr;
	// Both references to object 2 are gone now; object 3 is still held by RefFromRaw.
	FromRaw.Reset();
	EXPECT_EQ(FTracked::Alive, 1);
	TSharedRef<FTracked> Assigned = RefFromRaw;
	// Re-pointing Assigned gives up its share of object 3, which falls back to a count of 1.
	Assigned = MakeShared<FTracked>(4);
	EXPECT_EQ(Assigned->Value, 4);
	EXPECT_EQ(RefFromRaw.GetSharedReferenceCount(), 1);

	int32 Deleted = 0;
	{
		// The deleter replaces the default one, so it has to delete the object itself. It runs
		// once, when the last of the two pointers goes away.
		TSharedPtr<FTracked> Custom(new FTracked(6), [&Deleted](FTracked* Obj) { ++Deleted; delete Obj; });
		TSharedPtr<FTracked> Copy = Custom;
	}
	EXPECT_EQ(Deleted, 1);
}

TEST_F(SharedPointerTests, WeakPointersExpire)
{
	TWeakPtr<FTracked> Weak;
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	{
		TSharedPtr<FTracked> Strong = MakeShared<FTracked>(9);
		Weak = Strong;
		EXPECT_TRUE(Weak.IsValid());
		EXPECT_EQ(Strong.GetSharedReferenceCount(), 1); // weak pointers do not count
		// Pin returns an owning pointer, which raises the count to 2 and would keep the object
		// alive for as long as it is held.
		TSharedPtr<FTracked> Pinned = Weak.Pin();
		EXPECT_EQ(Pinned->Value, 9);
		EXPECT_EQ(Strong.GetSharedReferenceCount(), 2);
		EXPECT_TRUE(Weak.HasSameObject(Strong.Get()));
		EXPECT_TRUE(Weak == Strong);
	}
	EXPECT_EQ(FTracked::Alive, 0);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	TWeakPtr<FTracked> CopyOfDead = Weak;
	EXPECT_FALSE(CopyOfDead.IsValid());
	Weak.Reset();

	// A weak pointer to a base keeps working through conversion.
	TSharedRef<FTrackedChild> Child = MakeShared<FTrackedChild>(1, 2);
	TWeakPtr<FTracked> BaseWeak = Child;
	EXPECT_EQ(BaseWeak.Pin()->Value, 1);
}

TEST_F(SharedPointerTests, CastsShareOwnership)
{
	TSharedRef<FTrackedChild> Child = MakeShared<FTrackedChild>(1, 2);
	TSharedRef<FTracked> Base = Child;
	TSharedPtr<FTracked> BasePtr = Child;
	// Child, Base and BasePtr are the three owners. The two downcasts below join the same count
	// and bring it to 5.
	EXPECT_EQ(Child.GetSharedReferenceCount(), 3);

	TSharedRef<FTrackedChild> Down = StaticCastSharedRef<FTrackedChild>(Base);
	TSharedPtr<FTrackedChild> DownPtr = StaticCastSharedPtr<FTrackedChild>(BasePtr);
	EXPECT_EQ(Down->Extra, 2);
	EXPECT_EQ(DownPtr->Extra, 2);
	EXPECT_EQ(Child.GetSharedReferenceCount(), 5);
	EXPECT_FALSE(StaticCastSharedPtr<FTrackedChild>(TSharedPtr<FTracked>()).IsValid());

	TSharedRef<const FTracked> ConstRef = Base;
	TSharedRef<FTracked> Unconst = ConstCastSharedRef<FTracked>(ConstRef);
	Unconst->Value = 8;
	EXPECT_EQ(Child->Value, 8);
	TSharedPtr<const FTracked> ConstPtr = BasePtr;
	EXPECT_EQ(ConstCastSharedPtr<FTracked>(ConstPtr).Get(), BasePtr.Get());

	TSharedRef<FTracked> BackToRef = BasePtr.ToSharedRef();
	EXPECT_TRUE(BackToRef == Base);
	EXPECT_TRUE(BasePtr == Child);
	EXPECT_TRUE(Child == BasePtr);

	// Aliasing: points at a member, keeps the whole object alive.
	TSharedPtr<int32> Member(Child, &Child->Extra);
	TWeakPtr<FTrackedChild> ChildWeak = Child;
	// From here on, each pointer that shares the first object is reset or re-pointed, so that
	// Member remains its sole owner. A TSharedRef cannot be null, so the references move to a
	// second object instead.
	Child = MakeShared<FTrackedChild>(0, 0);
	Base = Child;
	BasePtr.Reset();
	Down = Child;
	DownPtr.Reset();
	ConstPtr.Reset();
	ConstRef = Child;
	Unconst = Child;
	BackToRef = Child;
	EXPECT_TRUE(ChildWeak.IsValid());
	EXPECT_EQ(*Member, 2);
	Member.Reset();
	// With the aliasing pointer gone the whole first object dies, although Member pointed only at
	// its Extra field.
	EXPECT_FALSE(ChildWeak.IsValid());
}

TEST_F(SharedPointerTests, SharedFromThis)
{
	// Every way of taking ownership fills in the self-reference.
	TSharedRef<FNode> Made = MakeShared<FNode>();
	TSharedPtr<FNode> FromRaw(new FNode());
	TSharedPtr<FNode> FromShareable = MakeShareable(new FNode());
	TSharedRef<FNode> RefFromRaw(new FNode());
	for (FNode* Node : {&Made.Get(), FromRaw.Get(), FromShareable.Get(), &RefFromRaw.Get()})
	{
		EXPECT_TRUE(Node->DoesSharedInstanceExist());
		TSharedRef<FNode> Self = Node->Self();
		EXPECT_EQ(&Self.Get(), Node);
		// The two references are the original owner and Self. A count of 1 would mean that
		// AsShared had started a separate ownership, leading to a double delete.
		EXPECT_EQ(Self.GetSharedReferenceCount(), 2);
		EXPECT_TRUE(Node->AsWeak().IsValid());
	}
	{
		const FNode& ConstNode = *FromRaw;
		TSharedRef<const FNode> ConstSelf = ConstNode.AsShared();
		EXPECT_EQ(&ConstSelf.Get(), &ConstNode);
	}

	TSharedRef<FDerivedNode> Derived = MakeShared<FDerivedNode>();
	EXPECT_EQ(Derived->SelfAsDerived()->Depth, 3);

	// A weak back-reference does not keep a chain alive; a strong cycle would.
	Made->Next = FromRaw;
	FromRaw->Parent = Made;
	TWeakPtr<FNode> ChildWeak = FromRaw;
	// The node survives because Made->Next still owns it. Resetting Next further down removes the
	// last strong reference, and the weak pointer expires.
	FromRaw.Reset();
	EXPECT_TRUE(ChildWeak.IsValid());
	EXPECT_EQ(ChildWeak.Pin()->Parent.Pin(), Made);
	Made->Next.Reset();
	EXPECT_FALSE(ChildWeak.IsValid());
	EXPECT_FALSE(Made->AsWeak().Pin() == nullptr);
}

TEST_F(SharedPointerTests, HashingAndSets)
{
	TSharedPtr<FTracked> A = MakeShared<FTracked>(1);
	TSharedPtr<FTracked> B = MakeShared<FTracked>(2);
	TSharedPtr<FTracked> ACopy = A;
	TSet<TSharedPtr<FTracked>> Set;
	Set.Add(A);
	Set.Add(B);
	Set.Add(ACopy);
	// Equality and hashing go by object address, so ACopy is the same element as A. Shared
	// references and weak pointers to the object hash alike too.
	EXPECT_EQ(Set.Num(), 2);
	EXPECT_TRUE(Set.Contains(ACopy));
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(ACopy));
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(A.ToSharedRef()));
	EXPECT_EQ(GetTypeHash(TWeakPtr<FTracked>(A)), GetTypeHash(A));
	EXPECT_FALSE(A == B);
	Set.Empty();
}

TEST_F(SharedPointerTests, UniquePtr)
{
	TUniquePtr<FTracked> Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_TRUE(Empty == nullptr);
	{
		TUniquePtr<FTracked> Owner = MakeUnique<FTrackedChild>(4, 5);
		EXPECT_EQ(Owner->Value, 4);
		TUniquePtr<FTracked> Taken = MoveTemp(Owner);
		EXPECT_FALSE(Owner.IsValid());
		EXPECT_EQ(FTracked::Alive, 1);
		// The old object is destroyed as the new one is taken over, so the live count remains 1.
		Taken.Reset(new FTracked(7));
		EXPECT_EQ(FTracked::Alive, 1);
		EXPECT_EQ(Taken->Value, 7);
		// Release gives up ownership without destroying the object, so it must be deleted by hand.
		FTracked* Raw = Taken.Release();
		EXPECT_FALSE(Taken.IsValid());
		delete Raw;
		Taken = MakeUnique<FTracked>(8);
	}
	EXPECT_EQ(FTracked::Alive, 0);

	TUniquePtr<int32[]> Array = MakeUnique<int32[]>(3);
	// The array elements start out as zero.
	EXPECT_EQ(Array[2], 0);
	Array[1] = 4;
	EXPECT_EQ(Array.Get()[1], 4);
}
