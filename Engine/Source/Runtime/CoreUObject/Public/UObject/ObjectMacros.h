/*
 * Supplies the vocabulary reflected C++ code is written in: markup macros that vanish at compile
 * time, body macros that paste in generated code by line number, and bit flags that describe
 * objects, classes, properties, functions and structs. DECLARE_CLASS gives a class its ThisClass
 * and Super aliases, static flags, package name and StaticClass, and befriends InternalConstructor
 * so that construction can reach a protected constructor. The thunk macros fix one signature for
 * native functions that are called through a frame. Within an enum each flag owns its own bit, and
 * code elsewhere combines and tests the flags as masks.
 */
#pragma once

// Reflection markup (read by the header tool, empty for the compiler), GENERATED_BODY plumbing,
// and the object, class, property, function and struct flag sets.

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

// Variadic, so a specifier list with commas in it, such as UPROPERTY(Config, Transient), is
// swallowed whole and leaves no tokens behind.
#define UCLASS(...)
#define UINTERFACE(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)

// GENERATED_BODY() at line N of a header becomes <CURRENT_FILE_ID>_N_GENERATED_BODY, defined in its .generated.h.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
// The extra level is needed because ## pastes its operands unexpanded. Going through this macro
// first turns __LINE__ into its number; pasting directly would produce a name that contains the
// word __LINE__.
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
// Ends in a different suffix, so the generated header must define a separate macro for this form.
// Of the aliases below only the UINTERFACE body uses it; the other two map to the plain
// GENERATED_BODY.
#define GENERATED_UCLASS_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY_LEGACY)
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()
#define GENERATED_UINTERFACE_BODY(...) GENERATED_UCLASS_BODY()
#define GENERATED_IINTERFACE_BODY(...) GENERATED_BODY()

// Defines a constructor with an empty body that hands the initializer on to the super class, which
// therefore needs a constructor taking one.
#define RELAY_CONSTRUCTOR(TClass, TSuperClass) TClass(const FObjectInitializer& ObjectInitializer) : TSuperClass(ObjectInitializer) {}

// Object flags (persistent state of an object).
enum EObjectFlags : uint32
{
	RF_NoFlags = 0x00000000,
	RF_Public = 0x00000001,
	RF_Standalone = 0x00000002,
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
	RF_MarkAsRootSet = 0x00000080,
	RF_TagGarbageTemp = 0x00000100,
	RF_NeedInitialization = 0x00000200,
	RF_NeedLoad = 0x00000400,
	RF_KeepForCooker = 0x00000800,
	RF_NeedPostLoad = 0x00001000,
	RF_NeedPostLoadSubobjects = 0x00002000,
	RF_NewerVersionExists = 0x00004000,
	RF_BeginDestroyed = 0x00008000,
	RF_FinishDestroyed = 0x00010000,
	RF_BeingRegenerated = 0x00020000,
	RF_DefaultSubObject = 0x00040000,
	RF_WasLoaded = 0x00080000,
	RF_TextExportTransient = 0x00100000,
	RF_LoadCompleted = 0x00200000,
	RF_InheritableComponentTemplate = 0x00400000,
	RF_DuplicateTransient = 0x00800000,
	RF_StrongRefOnFrame = 0x01000000,
	RF_NonPIEDuplicateTransient = 0x02000000,
	RF_Dynamic = 0x04000000,
	// Bit 27 is the highest in use, and RF_AllFlags (0x0fffffff) covers bits 0 to 27. A new flag
	// at 0x10000000 would fall outside that mask unless the mask is widened too.
	RF_WillBeLoaded = 0x08000000,
};
// Supplies the bitwise operators for the enum, so that combined flags keep the type EObjectFlags
// instead of decaying to an integer that needs a cast.
ENUM_CLASS_FLAGS(EObjectFlags)
#define RF_AllFlags ((EObjectFlags)0x0fffffff)
// Flags that subobjects inherit from their owner.
#define RF_PropagateToSubObjects ((EObjectFlags)(RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient))

enum class EInternalObjectFlags : int32
{
	None = 0,
	// These flags occupy bits 23 to 30. Bit 31 is the sign bit of the int32 underneath, so staying
	// below it keeps every combination non-negative.
	ReachableInCluster = 1 << 23,
	ClusterRoot = 1 << 24,
	Native = 1 << 25,
	Async = 1 << 26,
	AsyncLoading = 1 << 27,
	Unreachable = 1 << 28,
	PendingKill = 1 << 29,
	RootSet = 1 << 30,
	// Equals 0x0E000000 (bits 25, 26 and 27). RootSet is not part of this mask, so code that tests
	// the mask alone does not see rooted objects.
	GarbageCollectionKeepFlags = Native | Async | AsyncLoading,
	// Spelled out by hand, giving 0x7F800000; a new flag must be added here as well to be counted.
	AllFlags = ReachableInCluster | ClusterRoot | Native | Async | AsyncLoading | Unreachable | PendingKill | RootSet,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

enum EClassFlags : uint32
{
	CLASS_None = 0x00000000u,
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Parsed = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NoExport = 0x00000100u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CustomConstructor = 0x00008000u,
	CLASS_Const = 0x00010000u,
	CLASS_LayoutChanging = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	// Takes the last of the 32 bits, so another class flag would need a wider underlying type.
	CLASS_NewerVersionExists = 0x80000000u,
};
// CLASS_Inherit below leaves out flags that describe one class alone, such as CLASS_Abstract,
// CLASS_Native and CLASS_Intrinsic: masking a super's flags with it drops them.
ENUM_CLASS_FLAGS(EClassFlags)
// Class flags a subclass takes from its super class.
#define CLASS_Inherit ((EClassFlags)(CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference | CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig))

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001,
	CPF_ConstParm = 0x0000000000000002,
	CPF_BlueprintVisible = 0x0000000000000004,
	CPF_ExportObject = 0x0000000000000008,
	CPF_BlueprintReadOnly = 0x0000000000000010,
	CPF_Net = 0x0000000000000020,
	CPF_EditFixedSize = 0x0000000000000040,
	CPF_Parm = 0x0000000000000080,
	CPF_OutParm = 0x0000000000000100,
	CPF_ZeroConstructor = 0x0000000000000200,
	CPF_ReturnParm = 0x0000000000000400,
	CPF_DisableEditOnTemplate = 0x0000000000000800,
	CPF_Transient = 0x0000000000002000,
	CPF_Config = 0x0000000000004000,
	CPF_DisableEditOnInstance = 0x0000000000010000,
	CPF_EditConst = 0x0000000000020000,
	CPF_GlobalConfig = 0x0000000000040000,
	CPF_InstancedReference = 0x0000000000080000,
	CPF_DuplicateTransient = 0x0000000000200000,
	CPF_SubobjectReference = 0x0000000000400000,
	CPF_SaveGame = 0x0000000001000000,
	CPF_NoClear = 0x0000000002000000,
	CPF_ReferenceParm = 0x0000000008000000,
	CPF_BlueprintAssignable = 0x0000000010000000,
	CPF_Deprecated = 0x0000000020000000,
	CPF_IsPlainOldData = 0x0000000040000000,
	CPF_RepSkip = 0x0000000080000000,
	// The first flag beyond 32 bits. Storing property flags in a uint32 would silently lose this
	// one and those after it.
	CPF_RepNotify = 0x0000000100000000,
	CPF_Interp = 0x0000000200000000,
	CPF_NonTransactional = 0x0000000400000000,
	CPF_EditorOnly = 0x0000000800000000,
	CPF_NoDestructor = 0x0000001000000000,
	CPF_AutoWeak = 0x0000004000000000,
	CPF_ContainsInstancedReference = 0x0000008000000000,
	CPF_AssetRegistrySearchable = 0x0000010000000000,
	CPF_SimpleDisplay = 0x0000020000000000,
	CPF_AdvancedDisplay = 0x0000040000000000,
	CPF_Protected = 0x0000080000000000,
	CPF_BlueprintCallable = 0x0000100000000000,
	CPF_BlueprintAuthorityOnly = 0x0000200000000000,
	CPF_TextExportTransient = 0x0000400000000000,
	CPF_NonPIEDuplicateTransient = 0x0000800000000000,
	CPF_ExposeOnSpawn = 0x0001000000000000,
	CPF_PersistentInstance = 0x0002000000000000,
	CPF_UObjectWrapper = 0x0004000000000000,
	CPF_HasGetValueTypeHash = 0x0008000000000000,
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
	CPF_SkipSerialization = 0x0080000000000000,
};
// FProperty relies on these operators: PropertyFlags |= Flags and &= ~Flags do not compile on a
// bare unscoped enum. CPF_ParmFlags below comes to 0x08000582.
ENUM_CLASS_FLAGS(EPropertyFlags)
#define CPF_ParmFlags ((EPropertyFlags)(CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm | CPF_ConstParm))

enum EFunctionFlags : uint32
{
	FUNC_None = 0x00000000,
	FUNC_Final = 0x00000001,
	FUNC_RequiredAPI = 0x00000002,
	FUNC_BlueprintAuthorityOnly = 0x00000004,
	FUNC_BlueprintCosmetic = 0x00000008,
	FUNC_Net = 0x00000040,
	FUNC_NetReliable = 0x00000080,
	FUNC_NetRequest = 0x00000100,
	FUNC_Exec = 0x00000200,
	FUNC_Native = 0x00000400,
	FUNC_Event = 0x00000800,
	FUNC_NetResponse = 0x00001000,
	FUNC_Static = 0x00002000,
	FUNC_NetMulticast = 0x00004000,
	FUNC_UbergraphFunction = 0x00008000,
	FUNC_MulticastDelegate = 0x00010000,
	FUNC_Public = 0x00020000,
	FUNC_Private = 0x00040000,
	FUNC_Protected = 0x00080000,
	FUNC_Delegate = 0x00100000,
	FUNC_NetServer = 0x00200000,
	FUNC_HasOutParms = 0x00400000,
	FUNC_HasDefaults = 0x00800000,
	FUNC_NetClient = 0x01000000,
	FUNC_DLLImport = 0x02000000,
	FUNC_BlueprintCallable = 0x04000000,
	FUNC_BlueprintEvent = 0x08000000,
	FUNC_BlueprintPure = 0x10000000,
	FUNC_EditorOnly = 0x20000000,
	FUNC_Const = 0x40000000,
	FUNC_NetValidate = 0x80000000,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

enum EStructFlags : uint32
{
	STRUCT_NoFlags = 0x00000000,
	STRUCT_Native = 0x00000001,
	STRUCT_IdenticalNative = 0x00000002,
	STRUCT_HasInstancedReference = 0x00000004,
	STRUCT_NoExport = 0x00000008,
	STRUCT_Atomic = 0x00000010,
	STRUCT_Immutable = 0x00000020,
	STRUCT_AddStructReferencedObjects = 0x00000040,
	// The values 0x80 and 0x100 are skipped, so the sequence of bits is not continuous here.
	STRUCT_RequiredAPI = 0x00000200,
	STRUCT_NetSerializeNative = 0x00000400,
	STRUCT_SerializeNative = 0x00000800,
	STRUCT_CopyNative = 0x00001000,
	STRUCT_IsPlainOldData = 0x00002000,
	STRUCT_NoDestructor = 0x00004000,
	STRUCT_ZeroConstructor = 0x00008000,
	STRUCT_ExportTextItemNative = 0x00010000,
	STRUCT_ImportTextItemNative = 0x00020000,
};
ENUM_CLASS_FLAGS(EStructFlags)

// Port flags for text export and import.
enum EPropertyPortFlags : uint32
{
	// No operators are declared for this enum, so OR-ing two values yields a plain unsigned
	// integer. The property methods accordingly take port flags as int32 or uint32.
	PPF_None = 0x00000000,
	PPF_Localized = 0x00000001,
	PPF_Delimited = 0x00000002,
	PPF_CheckReferences = 0x00000004,
	PPF_ExportsNotFullyQualified = 0x00000008,
	PPF_AttemptNonQualifiedSearch = 0x00000010,
	PPF_RestrictImportTypes = 0x00000020,
	PPF_ParsingDefaultProperties = 0x00000040,
	PPF_IncludeTransient = 0x00000200,
	PPF_PropertyWindow = 0x00000800,
	PPF_Copy = 0x00004000,
};

enum ELoadFlags : uint32
{
	LOAD_None = 0x00000000,
	LOAD_Async = 0x00000001,
	LOAD_NoWarn = 0x00000002,
	LOAD_Quiet = 0x00002000,
	LOAD_FindIfFail = 0x00004000,
};

namespace EGetByNameFlags
{
	// An unscoped enum inside a namespace: callers write EGetByNameFlags::CaseSensitive, yet the
	// value still converts to an integer without a cast.
	enum Type : uint32
	{
		None = 0,
		ErrorIfNotFound = 0x01,
		CaseSensitive = 0x02,
		CheckAuthoredName = 0x04,
	};
}

// Forward declarations are enough, since the macros and templates below name these types only
// through pointers and references.
class UClass;
class UObject;
class FObjectInitializer;
struct FFrame;

// Native function thunks: read arguments from the frame, write the result at RESULT_PARAM.
#define RESULT_PARAM Z_Param__Result
// The const applies to the pointer, not to what it points at: a thunk cannot redirect the result
// address but can write through it after a cast to the return type.
#define RESULT_DECL void* const RESULT_PARAM
#define DECLARE_FUNCTION(func) static void func(UObject* Context, FFrame& Stack, RESULT_DECL)
// Has no static keyword, because C++ forbids repeating it on a definition outside the class. The
// argument is the qualified name, as in DEFINE_FUNCTION(UFoo::execBar), while DECLARE_FUNCTION
// takes the bare one.
#define DEFINE_FUNCTION(func) void func(UObject* Context, FFrame& Stack, RESULT_DECL)

// The class object of a reflected class. Declared here and specialised by the generated code (and for the
// intrinsic classes), so a property can name a class that is only forward-declared where it is registered.
template <typename T>
UClass* StaticClass();

// Places the class's constructor at the object memory the initializer names; a friend of every
// reflected class so protected constructors work.
template <typename TClass>
void InternalConstructor(const FObjectInitializer& X);

// What every reflected class declares (through GENERATED_BODY or by hand for the intrinsic classes).
#define DECLARE_CLASS(TClass, TSuperClass, TStaticFlags, TPackage) \
public: \
	using ThisClass = TClass; \
	using Super = TSuperClass; \
	static constexpr EClassFlags StaticClassFlags = EClassFlags(TStaticFlags); \
	static UClass* StaticClass(); \
	static constexpr const TCHAR* StaticPackage() { return TEXT(TPackage); } \
	template <typename> friend void InternalConstructor(const FObjectInitializer& X);
