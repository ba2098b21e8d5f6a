/*
 * Checks the record of visited dialogue nodes at two levels: single FDlgHistory values built by
 * hand, and the FDlgMemory singleton, which keeps one history per dialogue GUID. The history tests
 * work on local values and read their sets directly, while the later tests go through the
 * singleton. The singleton outlives a test, so the fixture empties it before and after each one
 * and no test depends on the order they run in.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "DlgHelper.h"
#include "DlgMemory.h"

namespace
{
	const FGuid G1(1, 0, 0, 1);
	const FGuid G2(2, 0, 0, 2);
	const FGuid G5(5, 0, 0, 5);
	const FGuid Zero;
	const FGuid DialogueA(0xA, 0, 0, 0);
	const FGuid DialogueB(0xB, 0, 0, 0);

	FDlgHistory MakeHistory(std::initializer_list<int32> Indices, std::initializer_list<FGuid> GUIDs)
	{
		FDlgHistory History;
		History.VisitedNodeIndices = TSet<int32>(Indices);
		History.VisitedNodeGUIDs = TSet<FGuid>(GUIDs);
		return History;
	}

	class MemoryTests : public ::testing::Test
	{
	protected:
		void SetUp() override { FDlgMemory::GetInstance().Empty(); }
		void TearDown() override { FDlgMemory::GetInstance().Empty(); }
	};
}

TEST_F(MemoryTests, AddRecordsOnlyTheValidParts)
{
	// The index and the GUID are filtered separately: Add(-1, G1) stores only G1, Add(3, Zero)
	// stores only 3 and Add(4, G2) stores both, which leaves {3, 4} and {G1, G2}.
	FDlgHistory History;
	History.Add(-1, G1);
	History.Add(3, Zero);
	History.Add(4, G2);
	EXPECT_TRUE(FDlgHelper::IsSetEqual(History.VisitedNodeIndices, TSet<int32>({3, 4})));
	EXPECT_TRUE(FDlgHelper::IsSetEqual(History.VisitedNodeGUIDs, TSet<FGuid>({G1, G2})));
}

TEST_F(MemoryTests, ContainsAnswersByGuidOnlyWhenGuidsAreAtLeastAsManyAsIndices)
{
	const struct
	{
		FDlgHistory History;
		int32 NodeIndex;
		FGuid NodeGUID;
		bool bExpected;
	} Cases[] = {
		// Two indices against no GUIDs: the index set answers.
		{MakeHistory({1, 2}, {}), 1, G1, true},
		{MakeHistory({1, 2}, {}), 3, G1, false},
		// As many GUIDs as indices: the GUID answers, the index is not consulted.
		{MakeHistory({1}, {G1}), 1, G2, false},
		{MakeHistory({1}, {G1}), 7, G1, true},
		// An invalid GUID always falls back to the index.
		{MakeHistory({}, {G5}), 5, Zero, false},
		{MakeHistory({5}, {G5}), 5, Zero, true},
		{MakeHistory({}, {}), 0, Zero, false},
	};
	for (int32 Index = 0; Index < int32(std::size(Cases)); ++Index)
	{
		// The cases carry no names, so a failure is traced by its position in the table.
		SCOPED_TRACE(Index);
		EXPECT_EQ(Cases[Index].History.Contains(Cases[Index].NodeIndex, Cases[Index].NodeGUID), Cases[Index].bExpected);
	}
}

TEST_F(MemoryTests, HistoriesCompareByVisitSetsOnly)
{
	FDlgHistory A = MakeHistory({1, 2}, {G1, G2});
	FDlgHistory B = MakeHistory({2, 1}, {G2, G1});
	// Only one side gets node data, so the equality below shows that NodeData takes no part in the
	// comparison.
	A.GetNodeData(G1).GUIDList.Add(G5);
	EXPECT_TRUE(A == B);
	EXPECT_FALSE(A != B);
	EXPECT_FALSE(A == MakeHistory({1, 2}, {G1}));
	EXPECT_FALSE(A == MakeHistory({1, 3}, {G1, G2}));

	// The reflected struct compares through the same operator.
	UScriptStruct* Struct = FDlgHistory::StaticStruct();
	EXPECT_TRUE(Struct->CompareScriptStruct(&A, &B, 0));

	// Assigning a history to itself must keep the visit sets and the node data, here the one GUID
	// added to G1's list above.
	FDlgHistory& Self = A;
	A = Self;
	EXPECT_EQ(A.VisitedNodeIndices.Num(), 2);
	EXPECT_EQ(A.GetNodeData(G1).GUIDList.Num(), 1);
}

TEST_F(MemoryTests, NodeDataIsAddedEmptyAndKeptPerGuid)
{
	FDlgHistory History;
	EXPECT_EQ(History.GetNodeData(G1).GUIDList.Num(), 0);
	History.GetNodeData(G1).GUIDList.Add(G2);
	// Asking for a node's data is enough to create its entry, so the map holds two although
	// nothing was written for G2.
	History.GetNodeData(G2);
	EXPECT_EQ(History.NodeData.Num(), 2);
	EXPECT_EQ(History.GetNodeData(G1).GUIDList, TArray<FGuid>({G2}));
}

TEST_F(MemoryTests, GlobalQueriesNeverAddWhileRecordingAndFindOrAddDo)
{
	FDlgMemory& Memory = FDlgMemory::GetInstance();
	EXPECT_EQ(&Memory, &FDlgMemory::GetInstance());

	EXPECT_FALSE(Memory.IsNodeVisited(DialogueA, 0, G1));
	EXPECT_EQ(Memory.GetHistoryMap().Num(), 0);

	Memory.SetNodeVisited(DialogueA, 0, G1);
	EXPECT_TRUE(Memory.IsNodeVisited(DialogueA, 0, G1));
	EXPECT_FALSE(Memory.IsNodeVisited(DialogueA, 1, G2));
	EXPECT_FALSE(Memory.IsNodeVisited(DialogueB, 0, G1));
	EXPECT_EQ(Memory.GetHistoryMap().Num(), 1);

	// This writes into the stored history through the returned reference. DialogueB now has an
	// entry with node data but no visits, so its node 0 still counts as not visited.
	Memory.FindOrAddEntry(DialogueB).GetNodeData(G1).GUIDList.Add(G2);
	EXPECT_EQ(Memory.GetHistoryMap().Num(), 2);
	EXPECT_FALSE(Memory.IsNodeVisited(DialogueB, 0, G1));

	Memory.Empty();
	EXPECT_FALSE(Memory.IsNodeVisited(DialogueA, 0, G1));
	EXPECT_EQ(Memory.GetHistoryMap().Num(), 0);
	EXPECT_EQ(Memory.FindOrAddEntry(DialogueB).GetNodeData(G1).GUIDList.Num(), 0);
}

TEST_F(MemoryTests, SetHistoryMapReplacesEverythingAndAcceptsItsOwnMap)
{
	FDlgMemory& Memory = FDlgMemory::GetInstance();
	Memory.SetNodeVisited(DialogueA, 0, G1);

	TMap<FGuid, FDlgHistory> Map;
	// With one index and no GUIDs the index set answers, which is why index 4 is found below with
	// an invalid GUID.
	Map.Add(DialogueB, MakeHistory({4}, {}));
	Memory.SetHistoryMap(Map);
	EXPECT_FALSE(Memory.IsNodeVisited(DialogueA, 0, G1));
	EXPECT_TRUE(Memory.IsNodeVisited(DialogueB, 4, Zero));

	// The memory is handed its own map, and the entry for DialogueB has to survive the
	// replacement.
	Memory.SetHistoryMap(Memory.GetHistoryMap());
	EXPECT_EQ(Memory.GetHistoryMap().Num(), 1);
	EXPECT_TRUE(Memory.IsNodeVisited(DialogueB, 4, Zero));
}
