/*
 * Exercises the tag registry, tags, tag containers and tag counters against small ini files
 * written to a temporary project directory. The fixture loads the module once, then before each
 * test writes an ini, restarts the config system on that directory and rebuilds the registry from
 * it. Tests look tags up by name and compare matching, text forms and recorded announcements with
 * expected values. The registry is one object shared by all tests in the process, so ini tags are
 * replaced on each rebuild while natively added tags stay for the tests that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameplayTagContainer.h"
#include "GameplayTagCountContainer.h"
#include "GameplayTagsManager.h"
#include "Containers/StringConv.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

// Outside any unnamed namespace: LINK_MODULE declares the module's initialiser at block scope.
static void LinkGameplayTagsModules()
{
	LINK_MODULE(Core);
	LINK_MODULE(CoreUObject);
	LINK_MODULE(DeveloperSettings);
	LINK_MODULE(GameplayTags);
}

namespace
{
	// Registers four tags by name and two more, Status and Status.Burning, as implicit parents.
	// Many tests below count on exactly this hierarchy, so a changed or added entry can alter
	// their expected results. Damage carries no DevComment, which the loader accepts.
	const char* const TagIni =
		"[/Script/GameplayTags.GameplayTagsSettings]\n"
		"+GameplayTagList=(Tag=\"Status.Stunned\",DevComment=\"Cannot act\")\n"
		"+GameplayTagList=(Tag=\"Status.Burning.Hot\",DevComment=\"\")\n"
		"+GameplayTagList=(Tag=\"Statuses\",DevComment=\"Shares a prefix with Status\")\n"
		"+GameplayTagList=(Tag=\"Damage\")\n";

	// Entries the loader must skip, each with a warning, without losing the good ones around them.
	const char* const MalformedIni =
		"[/Script/GameplayTags.GameplayTagsSettings]\n"
		"+GameplayTagList=(Tag=\"Good.First\")\n"
		"+GameplayTagList=(Tag=\"Bad..Tag\",DevComment=\"empty part\")\n"
		"+GameplayTagList=(Tag=\"Bad Space\")\n"
		"+GameplayTagList=(DevComment=\"no tag\")\n"
		"+GameplayTagList=(Tag=\"Unterminated)\n"
		"+GameplayTagList=Tag=NoBrackets\n"
		"+GameplayTagList=( Tag = \"Good.Second\" , Ignored=1, DevComment=\"say \\\"hi\\\"\")\n"
		"[/Script/GameplayTags.OtherSection]\n"
		"+GameplayTagList=(Tag=\"Other.Section\")\n";

	// Also takes a TCHAR string, which converts to FString first, so table cases can be passed
	// directly. The std::string result prints readably in gtest messages and compares in std
	// containers.
	std::string Utf8(const FString& S) { return StringConv::FStringToUTF8(S); }

	// Looks up with the default ErrorIfNotFound, so a misspelled name gives an empty tag and an
	// error in the log. Checks that a name is absent call RequestGameplayTag with false instead.
	FGameplayTag Tag(const TCHAR* Name) { return FGameplayTag::RequestGameplayTag(FName(Name)); }

	class GameplayTagTests : public ::testing::Test
	{
	protected:
		// gtest runs this once, before the first SetUp of the suite. The order matters: SetUp
		// already asks for the manager, so the modules must be linked and loaded by then.
		static void SetUpTestSuite()
		{
			LinkGameplayTagsModules();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("GameplayTags")), nullptr);
		}

		void SetUp() override { StartProject(TagIni); }

		// A project root of its own holding Config/DefaultGameplayTags.ini, and the tag tables read from it.
		void StartProject(const char* Ini)
		{
			// Lets a test call StartProject again halfway through: the previous directory goes
			// first. On the first call ProjectDir is empty and nothing is removed.
			RemoveProject();
			// The test name separates tests, the process id separates parallel runs, and the
			// counter separates several projects within one test. gtest makes a new fixture object
			// for each test, so the counter alone would start from 0 again every time.
			const std::string Unique = std::string("GameplayTagTests_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) + "_" + std::to_string(++ProjectCounter);
			ProjectDir = std::filesystem::path(::testing::TempDir()) / Unique;
			std::filesystem::create_directories(ProjectDir / "Config");
			// A null Ini leaves the Config directory without the file, which is the case of a
			// project with no tags. The stream is a temporary, so it is flushed and closed at the
			// end of this statement, before the config system can read the file.
			if (Ini) { std::ofstream(ProjectDir / "Config" / "DefaultGameplayTags.ini", std::ios::trunc) << Ini; }
			// The config system is shut down before the project directory changes and started
			// again after it, so values cached from the previous directory are not used for the
			// new one. The tag tree comes last because it is filled from the config just loaded.
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString(ProjectDir.string().c_str()));
			FConfigCacheIni::InitializeConfigSystem();
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
		}

		void RemoveProject()
		{
			// An empty path means no project exists on disk. Clearing the path afterwards makes a
			// second call do nothing.
			if (!ProjectDir.empty()) { std::filesystem::remove_all(ProjectDir); }
			ProjectDir.clear();
		}

		void TearDown() override
		{
			// Undoes StartProject: config first, then the path, then the files. The final rebuild
			// runs when this test's ini can no longer be read, so its tags do not linger in the
			// shared registry.
			FConfigCacheIni::ShutdownConfigSystem();
			FPaths::SetProjectDir(FString());
			RemoveProject();
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
		}

		std::filesystem::path ProjectDir;
		int32 ProjectCounter = 0;
	};

	// Goes through AddTag, which drops empty tags and duplicates. A misspelled name therefore
	// makes the container shorter rather than failing here; the sign of it is the error logged by
	// Tag. Tags keep the order given, which the text form checks rely on.
	FGameplayTagContainer Tags(std::initializer_list<const TCHAR*> Names)
	{
		FGameplayTagContainer Result;
		for (const TCHAR* Name : Names) { Result.AddTag(Tag(Name)); }
		return Result;
	}
}

TEST_F(GameplayTagTests, ModuleRegistersTheReflectedTypes)
{
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("GameplayTags")));
	// Reflected path names take the form /Script/Module.Type, with the F or U prefix of the C++
	// name left out.
	EXPECT_EQ(FGameplayTag::StaticStruct()->GetPathName(), FString(TEXT("/Script/GameplayTags.GameplayTag")));
	EXPECT_EQ(FGameplayTagContainer::StaticStruct()->GetPathName(), FString(TEXT("/Script/GameplayTags.GameplayTagContainer")));
	EXPECT_EQ(UGameplayTagsManager::StaticClass()->GetPathName(), FString(TEXT("/Script/GameplayTags.GameplayTagsManager")));
	// Two calls must give the same address, since the whole registry lives in that one object.
	EXPECT_EQ(&UGameplayTagsManager::Get(), &UGameplayTagsManager::Get());
}

TEST_F(GameplayTagTests, EmptyByDefault)
{
	const FGameplayTag Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_TRUE(Empty.GetTagName().IsNone());
	EXPECT_EQ(Empty, FGameplayTag::EmptyTag);
	// An empty tag equals another empty tag but matches nothing, not even itself. Code that needs
	// to know whether two tags are both unset has to use == rather than the Match functions.
	EXPECT_FALSE(Empty.MatchesTag(Empty));
	EXPECT_FALSE(Empty.MatchesTagExact(Empty));
	EXPECT_FALSE(Empty.RequestDirectParent().IsValid());
	EXPECT_EQ(Empty.GetGameplayTagParents().Num(), 0);
}

TEST_F(GameplayTagTests, HierarchyMatchesByDottedNames)
{
	struct FCase
	{
		const TCHAR* TagName;
		const TCHAR* Other;
		bool bMatches;
		// Expected result of MatchesTagExact and also of ==; the two agree here because both tags
		// in each case are valid.
		bool bExact;
	};
	// Matching has a direction: the tag on the left must be the same as, or lie below, the one on
	// the right. Status.Stunned matches Status, but Status does not match Status.Stunned.
	const FCase Cases[] = {
		{TEXT("Status.Stunned"), TEXT("Status.Stunned"), true, true},
		{TEXT("Status.Stunned"), TEXT("Status"), true, false},
		{TEXT("Status"), TEXT("Status.Stunned"), false, false},
		{TEXT("Status.Burning.Hot"), TEXT("Status"), true, false},
		{TEXT("Status.Burning.Hot"), TEXT("Status.Burning"), true, false},
		{TEXT("Status.Burning"), TEXT("Status.Burning.Hot"), false, false},
		{TEXT("Status.Stunned"), TEXT("Status.Burning"), false, false},
		// A shared prefix is not a parent: only whole dotted parts count.
		{TEXT("Statuses"), TEXT("Status"), false, false},
		{TEXT("Status"), TEXT("Statuses"), false, false},
		{TEXT("Damage"), TEXT("Status"), false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Utf8(Case.TagName) << " vs " << Utf8(Case.Other));
		const FGameplayTag A = Tag(Case.TagName);
		const FGameplayTag B = Tag(Case.Other);
		// Without these two checks a name missing from the ini would give an empty tag, and the
		// cases that expect no match would pass for the wrong reason.
		ASSERT_TRUE(A.IsValid());
		ASSERT_TRUE(B.IsValid());
		EXPECT_EQ(A.MatchesTag(B), Case.bMatches);
		EXPECT_EQ(A.MatchesTagExact(B), Case.bExact);
		EXPECT_EQ(A == B, Case.bExact);
		EXPECT_FALSE(A.MatchesTag(FGameplayTag()));
	}
	EXPECT_EQ(Tag(TEXT("Status.Burning.Hot")).RequestDirectParent(), Tag(TEXT("Status.Burning")));
	EXPECT_FALSE(Tag(TEXT("Status")).RequestDirectParent().IsValid());
	// The result includes the tag itself, so a name of three parts gives three tags. Container
	// equality ignores order, so the order in which the parents are collected is not tested.
	EXPECT_EQ(Tag(TEXT("Status.Burning.Hot")).GetGameplayTagParents(), Tags({TEXT("Status"), TEXT("Status.Burning"), TEXT("Status.Burning.Hot")}));
}

TEST_F(GameplayTagTests, IniRegistersTagsWithImplicitParentsAndSkipsMalformedEntries)
{
	UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	EXPECT_EQ(Tag(TEXT("Status.Stunned")).GetTagName(), FName(TEXT("Status.Stunned")));
	EXPECT_EQ(Tag(TEXT("Status.Stunned")).ToString(), FString(TEXT("Status.Stunned")));
	EXPECT_EQ(Manager.GetTagDevComment(Tag(TEXT("Status.Stunned"))), FString(TEXT("Cannot act")));
	EXPECT_TRUE(Manager.IsDictionaryTag(FName(TEXT("Damage"))));
	// Parents exist without being listed.
	EXPECT_TRUE(Tag(TEXT("Status")).IsValid());
	EXPECT_TRUE(Tag(TEXT("Status.Burning")).IsValid());
	EXPECT_FALSE(Manager.IsDictionaryTag(FName(TEXT("Status"))));

	FGameplayTagContainer All;
	Manager.RequestAllGameplayTags(All, true);
	// Asks for containment rather than equality, because native tags added by other tests in the
	// same process may be in the registry too.
	EXPECT_TRUE(All.HasAllExact(Tags({TEXT("Status.Stunned"), TEXT("Status.Burning.Hot"), TEXT("Statuses"), TEXT("Damage")})));
	EXPECT_FALSE(All.HasTagExact(Tag(TEXT("Status"))));
	FGameplayTagContainer WithParents;
	Manager.RequestAllGameplayTags(WithParents, false);
	EXPECT_TRUE(WithParents.HasTagExact(Tag(TEXT("Status.Burning"))));

	// The capture has to exist before the reload, since the warnings are logged while the ini is
	// being read.
	FScopedLogCapture Capture(true);
	StartProject(MalformedIni);
	// One warning per refused entry: the empty part, the space, the missing Tag, the unclosed
	// quote and the missing brackets. The entry in the other section is not read at all, so it
	// adds none.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogGameplayTags")), 5);
	EXPECT_TRUE(Tag(TEXT("Good.First")).IsValid());
	EXPECT_TRUE(Tag(TEXT("Good.Second")).IsValid());
	// The ini text holds \"hi\" with backslashes, and the loader turns each pair into a plain
	// quote. The same entry shows that spaces around keys and an unknown key are tolerated.
	EXPECT_EQ(Manager.GetTagDevComment(Tag(TEXT("Good.Second"))), FString(TEXT("say \"hi\"")));
	// Bad and Other are in the list to show that a refused or unread tag does not leave its parent
	// behind.
	for (const TCHAR* Missing : {TEXT("Bad..Tag"), TEXT("Bad"), TEXT("Bad Space"), TEXT("Unterminated"), TEXT("NoBrackets"), TEXT("Other.Section"), TEXT("Other")})
	{
		EXPECT_FALSE(Manager.RequestGameplayTag(FName(Missing), false).IsValid()) << Utf8(Missing);
	}
}

TEST_F(GameplayTagTests, ReloadReadsTheCurrentProjectAndKeepsNativeTags)
{
	// The handle is kept across the reloads below. A tag holds just its name, so it still equals
	// the tag looked up after the registry has been rebuilt.
	const FGameplayTag Native = UGameplayTagsManager::Get().AddNativeGameplayTag(FName(TEXT("Native.Reload.Kept")), TEXT("from code"));
	ASSERT_TRUE(Native.IsValid());

	StartProject("[/Script/GameplayTags.GameplayTagsSettings]\n+GameplayTagList=(Tag=\"Second.Project\",DevComment=\"\")\n");
	EXPECT_TRUE(Tag(TEXT("Second.Project")).IsValid());
	// The reload clears the registry instead of adding to it, so tags from the first project are
	// gone. Passing false keeps this expected miss out of the log.
	EXPECT_FALSE(UGameplayTagsManager::Get().RequestGameplayTag(FName(TEXT("Status.Stunned")), false).IsValid());
	EXPECT_EQ(Tag(TEXT("Native.Reload.Kept")), Native);
	// Parents of native tags are rebuilt along with them, although no ini names them.
	EXPECT_TRUE(Tag(TEXT("Native.Reload")).IsValid());

	// No ini at all: only native tags.
	StartProject(nullptr);
	EXPECT_FALSE(UGameplayTagsManager::Get().RequestGameplayTag(FName(TEXT("Second.Project")), false).IsValid());
	EXPECT_TRUE(Tag(TEXT("Native.Reload.Kept")).IsValid());
}

TEST_F(GameplayTagTests, NativeTagsRegisterWithParentsAndRefuseMalformedNames)
{
	UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	// Native tags stay registered for the rest of the process, so a name chosen here should not be
	// one that another test expects to be missing.
	const FGameplayTag Native = Manager.AddNativeGameplayTag(FName(TEXT("Native.Ability.Fire")), TEXT("Fires"));
	ASSERT_TRUE(Native.IsValid());
	EXPECT_EQ(Native, Tag(TEXT("Native.Ability.Fire")));
	EXPECT_TRUE(Native.MatchesTag(Tag(TEXT("Native.Ability"))));
	EXPECT_EQ(Manager.GetTagDevComment(Native), FString(TEXT("Fires")));
	// Adding an ini tag again natively gives the same tag.
	EXPECT_EQ(Manager.AddNativeGameplayTag(FName(TEXT("Damage"))), Tag(TEXT("Damage")));

	FScopedLogCapture Capture(true);
	// An empty first part, an empty last part, a space, a comma and an empty middle part. Each is
	// refused with one warning, which gives the five counted below.
	for (const TCHAR* Bad : {TEXT(".Native"), TEXT("Native."), TEXT("Na tive"), TEXT("Native,Two"), TEXT("Native..Two")})
	{
		EXPECT_FALSE(Manager.AddNativeGameplayTag(FName(Bad)).IsValid()) << Utf8(Bad);
	}
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogGameplayTags")), 5);
	// The empty name is tried after the warnings are counted, so the test fixes its result, an
	// empty tag, but not whether anything is logged.
	EXPECT_FALSE(Manager.AddNativeGameplayTag(FName()).IsValid());
}

TEST_F(GameplayTagTests, UnknownTagIsEmptyAndLogsAnErrorOnlyWhenAsked)
{
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Unknown"))).IsValid());
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Error, TEXT("LogGameplayTags")), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("Status.Unknown")));
	// Drops the first error so that the final count of zero covers just the two quiet lookups.
	Capture.Clear();
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Unknown")), false).IsValid());
	// An empty name gives an empty tag without an error even though ErrorIfNotFound is true here;
	// asking for no tag is not treated as an unknown tag.
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName()).IsValid());
	EXPECT_EQ(Capture.Num(), 0);
}

TEST_F(GameplayTagTests, ContainerQueriesIncludeParents)
{
	FGameplayTagContainer Container;
	EXPECT_TRUE(Container.IsEmpty());
	Container.AddTag(Tag(TEXT("Status.Burning.Hot")));
	Container.AddTag(Tag(TEXT("Damage")));
	Container.AddTag(Tag(TEXT("Damage")));
	Container.AddTag(FGameplayTag());
	// Four adds leave two tags: the second Damage is a duplicate and the last tag is empty.
	EXPECT_EQ(Container.Num(), 2);
	EXPECT_FALSE(Container.IsEmpty());

	// Status was never added; it is found by walking up from Status.Burning.Hot. The exact query
	// two lines down sees just the added tags and says no.
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("Status"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("Status.Burning.Hot"))));
	EXPECT_FALSE(Container.HasTagExact(Tag(TEXT("Status"))));
	EXPECT_TRUE(Container.HasTagExact(Tag(TEXT("Damage"))));
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("Status.Stunned"))));
	EXPECT_FALSE(Container.HasTag(FGameplayTag()));

	// One hit is enough: Status.Burning is a parent of the held Status.Burning.Hot, while
	// Status.Stunned is a sibling branch and finds nothing. HasAll fails on the same pair because
	// of Status.Stunned.
	EXPECT_TRUE(Container.HasAny(Tags({TEXT("Status.Stunned"), TEXT("Status.Burning")})));
	EXPECT_FALSE(Container.HasAnyExact(Tags({TEXT("Status.Stunned"), TEXT("Status.Burning")})));
	EXPECT_FALSE(Container.HasAll(Tags({TEXT("Status.Stunned"), TEXT("Status.Burning")})));
	EXPECT_TRUE(Container.HasAll(Tags({TEXT("Damage"), TEXT("Status")})));
	EXPECT_FALSE(Container.HasAllExact(Tags({TEXT("Damage"), TEXT("Status")})));
	// The empty query: nothing to have any of, everything of it is had.
	EXPECT_FALSE(Container.HasAny(FGameplayTagContainer()));
	EXPECT_TRUE(Container.HasAll(FGameplayTagContainer()));

	EXPECT_TRUE(Tag(TEXT("Status.Burning.Hot")).MatchesAny(Tags({TEXT("Damage"), TEXT("Status")})));
	// The container holds children of Status, not Status or a parent of it, so the tag does not
	// match. Swapping the two sides of such a query changes the answer.
	EXPECT_FALSE(Tag(TEXT("Status")).MatchesAny(Container));

	// Filter returns the tags held by this container, not the ones asked for, so asking for Status
	// yields Status.Burning.Hot.
	EXPECT_EQ(Container.Filter(Tags({TEXT("Status")})), Tags({TEXT("Status.Burning.Hot")}));
	EXPECT_EQ(Container.FilterExact(Tags({TEXT("Status"), TEXT("Damage")})), Tags({TEXT("Damage")}));
	// Three tags from the Status.Burning.Hot chain plus the root tag Damage.
	EXPECT_EQ(Container.GetGameplayTagParents(), Tags({TEXT("Status"), TEXT("Status.Burning"), TEXT("Status.Burning.Hot"), TEXT("Damage")}));
	EXPECT_EQ(Container.ToStringSimple(), FString(TEXT("Status.Burning.Hot, Damage")));
	EXPECT_EQ(Container.ToStringSimple(true), FString(TEXT("\"Status.Burning.Hot\", \"Damage\"")));
}

TEST_F(GameplayTagTests, ContainerEditingAndIteration)
{
	FGameplayTagContainer Container(Tag(TEXT("Damage")));
	// Damage is already there, so three appended tags add two.
	Container.AppendTags(Tags({TEXT("Damage"), TEXT("Status.Stunned"), TEXT("Statuses")}));
	EXPECT_EQ(Container.Num(), 3);
	// Same tags in another order are the same container.
	EXPECT_EQ(Container, Tags({TEXT("Statuses"), TEXT("Status.Stunned"), TEXT("Damage")}));
	EXPECT_NE(Container, Tags({TEXT("Statuses"), TEXT("Damage")}));

	std::vector<std::string> Seen;
	for (const FGameplayTag& Each : Container) { Seen.push_back(Utf8(Each.ToString())); }
	// Iteration follows the order of adding, even though equality above ignores it.
	EXPECT_EQ(Seen, (std::vector<std::string>{"Damage", "Status.Stunned", "Statuses"}));

	EXPECT_TRUE(Container.RemoveTag(Tag(TEXT("Status.Stunned"))));
	EXPECT_FALSE(Container.RemoveTag(Tag(TEXT("Status.Stunned"))));
	// A parent is not an explicit tag, so there is nothing to remove.
	Container.AddTag(Tag(TEXT("Status.Stunned")));
	EXPECT_FALSE(Container.RemoveTag(Tag(TEXT("Status"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("Status"))));
	// Parents are worked out on each query, so removing the last child also ends the match for
	// Status, with no parent list to update.
	Container.RemoveTag(Tag(TEXT("Status.Stunned")));
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("Status"))));

	Container.Reset();
	EXPECT_EQ(Container.Num(), 0);
	// First gives an empty tag for an empty container instead of reading past the end.
	EXPECT_FALSE(Container.First().IsValid());
	// AddTagFast expects a valid tag that is not there yet; both hold because the container has
	// just been reset.
	Container.AddTagFast(Tag(TEXT("Damage")));
	EXPECT_TRUE(Container.HasTagExact(Tag(TEXT("Damage"))));
}

TEST_F(GameplayTagTests, TagTextFormRoundTrips)
{
	FString Text;
	ASSERT_TRUE(Tag(TEXT("Status.Stunned")).ExportTextItem(Text, FGameplayTag(), nullptr, 0, nullptr));
	EXPECT_EQ(Text, FString(TEXT("(TagName=\"Status.Stunned\")")));

	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Expected; // null: refused
		// How far Buffer moves. In the first case that is 1 for the bracket, 8 for TagName=, 16
		// for the quoted name and 1 for the closing bracket, 26 in all. A refused text leaves
		// Buffer where it was, so 0.
		int32 Consumed;
	};
	const FCase Cases[] = {
		{TEXT("(TagName=\"Status.Stunned\")"), TEXT("Status.Stunned"), 26},
		{TEXT("( TagName = Damage ),rest"), TEXT("Damage"), 20},
		{TEXT("\"Status.Burning\""), TEXT("Status.Burning"), 16},
		{TEXT("Damage)"), TEXT("Damage"), 6},
		{TEXT("(TagName=\"None\")"), TEXT(""), 16},
		{TEXT("(TagName=\"Status.Stunned\""), nullptr, 0},
		{TEXT("(TagName=\"Status.Stunned)"), nullptr, 0},
		{TEXT("(Other=\"Damage\")"), nullptr, 0},
		{TEXT("(TagName=\"Bad..Tag\")"), nullptr, 0},
		{TEXT(""), nullptr, 0},
		{TEXT(")"), nullptr, 0},
	};
	FScopedLogCapture Capture(true);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Text));
		// Starts from a tag that no case expects as its result, so a refused import can be seen to
		// leave the old value untouched.
		FGameplayTag Value = Tag(TEXT("Statuses"));
		const TCHAR* Buffer = Case.Text;
		const bool bOk = Value.ImportTextItem(Buffer, 0, nullptr, nullptr);
		EXPECT_EQ(bOk, Case.Expected != nullptr);
		// Text after the value, such as ",rest" or a lone closing bracket, is left for the caller.
		// Reading a list of tags depends on this, since the next separator must still be there.
		EXPECT_EQ(int32(Buffer - Case.Text), Case.Consumed);
		EXPECT_EQ(Value.GetTagName(), Case.Expected ? FName(Case.Expected) : FName(TEXT("Statuses")));
	}

	// A name not registered yet is kept (with a warning), so loading order loses nothing.
	FGameplayTag Later;
	const TCHAR* Buffer = TEXT("(TagName=\"Not.Yet.Registered\")");
	EXPECT_TRUE(Later.ImportTextItem(Buffer, 0, nullptr, nullptr));
	EXPECT_EQ(Later.GetTagName(), FName(TEXT("Not.Yet.Registered")));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Not.Yet.Registered")));

	// Through reflection, as config and content read tag members: the container's array of tags.
	const FProperty* TagsProperty = FGameplayTagContainer::StaticStruct()->FindPropertyByName(FName(TEXT("GameplayTags")));
	ASSERT_NE(TagsProperty, nullptr);
	FGameplayTagContainer Read;
	// ImportText returns the position after the text it read, or null on failure, so a non-null
	// result means the whole array was accepted.
	ASSERT_NE(TagsProperty->ImportText(TEXT("((TagName=\"Damage\"),(TagName=\"Status.Stunned\"))"), TagsProperty->ContainerPtrToValuePtr<void>(&Read), PPF_None, nullptr), nullptr);
	EXPECT_EQ(Read, Tags({TEXT("Damage"), TEXT("Status.Stunned")}));
	// The array was written directly by reflection, without AddTag, and parent queries still work
	// because nothing about parents is stored.
	EXPECT_TRUE(Read.HasTag(Tag(TEXT("Status"))));
	FString Exported;
	TagsProperty->ExportTextItem(Exported, TagsProperty->ContainerPtrToValuePtr<void>(&Read), nullptr, nullptr, PPF_None);
	EXPECT_EQ(Exported, FString(TEXT("((TagName=\"Damage\"),(TagName=\"Status.Stunned\"))")));
	// One malformed tag makes the import of the whole array fail, although the first element is
	// well formed.
	EXPECT_EQ(TagsProperty->ImportText(TEXT("((TagName=\"Damage\"),(TagName=\"Bad..Tag\"))"), TagsProperty->ContainerPtrToValuePtr<void>(&Read), PPF_None, nullptr), nullptr);
	EXPECT_EQ(Read.Num(), 2);

	EXPECT_EQ(Tags({TEXT("Damage"), TEXT("Statuses")}).ToString(), FString(TEXT("(GameplayTags=((TagName=\"Damage\"),(TagName=\"Statuses\")))")));
}

namespace
{
	// One broadcast as heard by a listener, with the tag kept as text. The equality operator is
	// what lets EXPECT_EQ compare whole vectors of calls.
	struct FAnnouncement
	{
		FString Tag;
		int32 Count;
		bool operator==(const FAnnouncement& Other) const { return Tag == Other.Tag && Count == Other.Count; }
	};

	// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
	// FAnnouncement; failures then print as Status=3 rather than as raw bytes.
	void PrintTo(const FAnnouncement& A, std::ostream* Os) { *Os << Utf8(A.Tag) << "=" << A.Count; }

	struct FRecorder
	{
		std::vector<FAnnouncement> Calls;
		void Bind(FOnGameplayEffectTagCountChanged& Delegate)
		{
			// The lambda holds the recorder's address, so a bound recorder must not be moved or
			// copied elsewhere, and must outlive the last broadcast of the delegate.
			Delegate.AddLambda([this](const FGameplayTag Changed, int32 NewCount) { Calls.push_back({Changed.ToString(), NewCount}); });
		}
	};
}

TEST_F(GameplayTagTests, CountsAnnounceOnlyWhenATagAppearsOrDisappears)
{
	FGameplayTagCountContainer Counts;
	const FGameplayTag Stunned = Tag(TEXT("Status.Stunned"));
	FRecorder NewOrRemoved;
	FRecorder AnyChange;
	FRecorder Generic;
	NewOrRemoved.Bind(Counts.RegisterGameplayTagEvent(Stunned, EGameplayTagEventType::NewOrRemoved));
	AnyChange.Bind(Counts.RegisterGameplayTagEvent(Stunned, EGameplayTagEventType::AnyCountChange));
	// The generic event is not tied to one tag, so it hears the parent as well. Three appearances
	// or disappearances of Status.Stunned below give six calls, the tag first and then Status each
	// time.
	Generic.Bind(Counts.RegisterGenericGameplayEvent());

	// Adding twice keeps both counts but announces once.
	EXPECT_TRUE(Counts.UpdateTagCount(Stunned, 1));
	// Going from 1 to 2 returns false because no tag appeared, although the count did change and
	// AnyCountChange listeners are told.
	EXPECT_FALSE(Counts.UpdateTagCount(Stunned, 1));
	EXPECT_EQ(Counts.GetTagCount(Stunned), 2);
	EXPECT_EQ(Counts.GetExplicitTagCount(Stunned), 2);
	EXPECT_EQ(NewOrRemoved.Calls, (std::vector<FAnnouncement>{{TEXT("Status.Stunned"), 1}}));
	EXPECT_EQ(AnyChange.Calls, (std::vector<FAnnouncement>{{TEXT("Status.Stunned"), 1}, {TEXT("Status.Stunned"), 2}}));

	// Removing once leaves the tag; removing again announces its disappearance.
	EXPECT_FALSE(Counts.UpdateTagCount(Stunned, -1));
	EXPECT_TRUE(Counts.HasMatchingGameplayTag(Stunned));
	EXPECT_EQ(NewOrRemoved.Calls.size(), 1u);
	EXPECT_TRUE(Counts.UpdateTagCount(Stunned, -1));
	EXPECT_FALSE(Counts.HasMatchingGameplayTag(Stunned));
	EXPECT_EQ(Counts.GetTagCount(Stunned), 0);
	EXPECT_EQ(NewOrRemoved.Calls, (std::vector<FAnnouncement>{{TEXT("Status.Stunned"), 1}, {TEXT("Status.Stunned"), 0}}));

	// An absent tag stays absent: the count never goes negative and nothing is announced.
	EXPECT_FALSE(Counts.UpdateTagCount(Stunned, -3));
	EXPECT_EQ(Counts.GetTagCount(Stunned), 0);
	EXPECT_TRUE(Counts.UpdateTagCount(Stunned, 1));
	// The refused removal of three left no debt: one add brings the count to 1, not to -2.
	EXPECT_EQ(Counts.GetTagCount(Stunned), 1);
	EXPECT_EQ(NewOrRemoved.Calls.size(), 3u);

	// The parent appeared and disappeared along with the child: Status, Status.Stunned each time.
	EXPECT_EQ(Generic.Calls, (std::vector<FAnnouncement>{{TEXT("Status.Stunned"), 1}, {TEXT("Status"), 1}, {TEXT("Status.Stunned"), 0}, {TEXT("Status"), 0}, {TEXT("Status.Stunned"), 1}, {TEXT("Status"), 1}}));
}

TEST_F(GameplayTagTests, ExplicitCountsAndParentCounts)
{
	FGameplayTagCountContainer Counts;
	const FGameplayTag Hot = Tag(TEXT("Status.Burning.Hot"));
	const FGameplayTag Stunned = Tag(TEXT("Status.Stunned"));
	const FGameplayTag Status = Tag(TEXT("Status"));
	FRecorder StatusEvents;
	StatusEvents.Bind(Counts.RegisterGameplayTagEvent(Status));

	// A single step from 0 to 3 raises Hot, Status.Burning and Status to 3 each. Setting 3 again
	// is a difference of zero, so it returns false.
	EXPECT_TRUE(Counts.SetTagCount(Hot, 3));
	EXPECT_FALSE(Counts.SetTagCount(Hot, 3));
	EXPECT_TRUE(Counts.UpdateTagCount(Stunned, 1));
	EXPECT_EQ(Counts.GetExplicitTagCount(Hot), 3);
	EXPECT_EQ(Counts.GetTagCount(Tag(TEXT("Status.Burning"))), 3);
	// 3 from Hot plus 1 from Stunned. The explicit count of Status stays 0, because it was never
	// added by itself.
	EXPECT_EQ(Counts.GetTagCount(Status), 4);
	EXPECT_EQ(Counts.GetExplicitTagCount(Status), 0);
	EXPECT_TRUE(Counts.HasAllMatchingGameplayTags(Tags({TEXT("Status"), TEXT("Status.Burning")})));
	EXPECT_FALSE(Counts.HasAnyMatchingGameplayTags(Tags({TEXT("Damage"), TEXT("Statuses")})));
	EXPECT_EQ(Counts.GetExplicitGameplayTags(), Tags({TEXT("Status.Burning.Hot"), TEXT("Status.Stunned")}));

	// A parent held only through its children cannot be taken away itself.
	FScopedLogCapture Capture(true);
	EXPECT_FALSE(Counts.UpdateTagCount(Status, -1));
	EXPECT_EQ(Counts.GetTagCount(Status), 4);
	// The refusal is logged as one warning and the counts are left alone, so Status remains at 4.
	EXPECT_EQ(Capture.CountLines(ELogVerbosity::Warning, TEXT("LogGameplayTags")), 1);

	// Setting to 1 lowers by two: no tag disappears.
	EXPECT_FALSE(Counts.SetTagCount(Hot, 1));
	// Hot goes from 3 to 1, and the difference of -2 takes Status from 4 to 2.
	EXPECT_EQ(Counts.GetTagCount(Status), 2);
	// Hot and Status.Burning go; Status stays through Stunned.
	EXPECT_TRUE(Counts.SetTagCount(Hot, 0));
	EXPECT_TRUE(Counts.HasMatchingGameplayTag(Status));
	// A negative count is taken as 0, so this is a change of -1. It removes the last child, and
	// Status disappears with it.
	EXPECT_TRUE(Counts.SetTagCount(Stunned, -5));
	EXPECT_FALSE(Counts.HasMatchingGameplayTag(Status));
	EXPECT_TRUE(Counts.GetExplicitGameplayTags().IsEmpty());
	// Status went through 3, 4, 2, 1 and 0, but this event reports just the first appearance and
	// the final disappearance, each with the count at that moment.
	EXPECT_EQ(StatusEvents.Calls, (std::vector<FAnnouncement>{{TEXT("Status"), 3}, {TEXT("Status"), 0}}));

	Counts.UpdateTagCount(Tags({TEXT("Damage"), TEXT("Statuses")}), 2);
	EXPECT_EQ(Counts.GetTagCount(Tag(TEXT("Damage"))), 2);
	// The default argument drops the bound events too, and no announcement is made for Damage and
	// Statuses going to 0.
	Counts.Reset();
	EXPECT_EQ(Counts.GetTagCount(Tag(TEXT("Damage"))), 0);
	EXPECT_TRUE(Counts.UpdateTagCount(Status, 1));
	EXPECT_EQ(StatusEvents.Calls.size(), 2u); // the reset dropped the binding
}

TEST_F(GameplayTagTests, InvalidTagIsANoOp)
{
	FGameplayTagCountContainer Counts;
	FRecorder Generic;
	Generic.Bind(Counts.RegisterGenericGameplayEvent());
	const FGameplayTag Empty;
	EXPECT_FALSE(Counts.UpdateTagCount(Empty, 1));
	EXPECT_FALSE(Counts.SetTagCount(Empty, 1));
	EXPECT_FALSE(Counts.UpdateTagCount(Empty, -1));
	// A valid tag with a zero delta counts as no change, just like an empty tag.
	EXPECT_FALSE(Counts.UpdateTagCount(Tag(TEXT("Damage")), 0));
	EXPECT_EQ(Counts.GetTagCount(Empty), 0);
	EXPECT_FALSE(Counts.HasMatchingGameplayTag(Empty));
	EXPECT_TRUE(Counts.GetExplicitGameplayTags().IsEmpty());
	// This listener would hear any tag appear or disappear, so an empty list covers all the calls
	// above.
	EXPECT_TRUE(Generic.Calls.empty());
}

TEST_F(GameplayTagTests, ListenerMayRegisterMoreEventsWhileAnnounced)
{
	FGameplayTagCountContainer Counts;
	const FGameplayTag Stunned = Tag(TEXT("Status.Stunned"));
	int32 Calls = 0;
	// The listener runs from inside the delegate that UpdateTagCount is broadcasting. That
	// delegate sits in a box of its own, so the event table may grow and move its entries without
	// moving the delegate in use.
	Counts.RegisterGameplayTagEvent(Stunned).AddLambda([&Counts, &Calls](const FGameplayTag, int32)
	{
		++Calls;
		// Enough new entries to grow the event table during the broadcast.
		for (const TCHAR* Name : {TEXT("Damage"), TEXT("Statuses"), TEXT("Status"), TEXT("Status.Burning"), TEXT("Status.Burning.Hot")})
		{
			// Creates the table entries without binding anything to them, so the registrations
			// cause no further calls.
			Counts.RegisterGameplayTagEvent(FGameplayTag::RequestGameplayTag(FName(Name)), EGameplayTagEventType::AnyCountChange);
		}
	});
	EXPECT_TRUE(Counts.UpdateTagCount(Stunned, 1));
	// The listener is bound to Status.Stunned alone, so the appearance of Status in the same
	// update does not call it again.
	EXPECT_EQ(Calls, 1);
}
