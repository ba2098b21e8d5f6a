#include "Containers/Array.h"

#include <gtest/gtest.h>

#include <string>

TEST(ArrayTests, AddRemoveKeepsOrder)
{
	TArray<int32> A = {1, 2, 3, 4, 5};
	A.RemoveAt(1);
	EXPECT_EQ(A, (TArray<int32>{1, 3, 4, 5}));
	A.RemoveAtSwap(0);
	EXPECT_EQ(A, (TArray<int32>{5, 3, 4}));
	A.Insert(9, 1);
	EXPECT_EQ(A, (TArray<int32>{5, 9, 3, 4}));
	A.Add(9);
	EXPECT_EQ(A.Remove(9), 2);
	EXPECT_EQ(A, (TArray<int32>{5, 3, 4}));
	A.Empty();
	EXPECT_EQ(A.Max(), 0);
}

TEST(ArrayTests, AddOfOwnElementSurvivesGrowth)
{
	TArray<std::string> A;
	A.Add(std::string(100, 'x'));
	for (int32 i = 0; i < 100; ++i) { A.Add(A[0]); }
	for (const std::string& S : A) { EXPECT_EQ(S.size(), 100u); }
	A.Append(A.GetData(), A.Num());
	EXPECT_EQ(A.Num(), 202);
}

TEST(ArrayTests, InitFromOwnElement)
{
	// Init empties the array first; the element it copies may be one of those it frees.
	TArray<std::string> A = {std::string(40, 'a'), std::string(40, 'b')};
	A.Init(A[1], 3);
	ASSERT_EQ(A.Num(), 3);
	for (const std::string& S : A) { EXPECT_EQ(S, std::string(40, 'b')); }
}

TEST(ArrayTests, SortOfPointersComparesPointees)
{
	int32 V[3] = {3, 1, 2};
	TArray<int32*> P = {&V[0], &V[1], &V[2]};
	P.Sort();
	EXPECT_EQ(*P[0], 1);
	EXPECT_EQ(*P[2], 3);
	TArray<bool> B = {true, false};
	B.Add(true);
	EXPECT_EQ(B.Num(), 3);
	EXPECT_TRUE(B[0] && !B[1] && B[2]);
}
