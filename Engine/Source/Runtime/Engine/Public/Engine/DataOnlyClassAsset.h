#pragma once

// Data-only script-class assets: a "X.class.json" file naming a native super class, added variables
// and default values. Loading one makes the script class "X_C" and the UBlueprint asset "X" that names it;
// its default object and every new instance start with the variables and Defaults below.
//
// {
//   "ParentClass": "/Script/Module.Class",
//   "Variables": [ { "Name": "Charges", "Type": "int", "Default": 3 } ],   types: bool int float string name
//   "Defaults": { "InheritedProperty": value },
//   "Events": { "BP_OnHit": [ { "Print": "{Self} took {Damage} from {Hit.Source}" } ] }
// }
// "Events" implements script events of the parent class (BlueprintImplementableEvent or NativeEvent):
// each step logs one line (category LogBlueprintUserMessages). {Self} is the object's name, {Parm} an
// event parameter and {Parm.Member.Member} a member of a struct parameter; "{{" writes a "{".

#include "Containers/String.h"
#include "UObject/NameTypes.h"

class UBlueprint;
class UPackage;

// The file extension of data-only script-class assets.
#define DATA_ONLY_CLASS_ASSET_EXTENSION TEXT(".class.json")

// Registers the ".class.json" asset kind with the asset registry (called at Engine start-up).
ENGINE_API void RegisterDataOnlyClassAssetKind();
ENGINE_API void UnregisterDataOnlyClassAssetKind();

// Makes the asset AssetName (and its class AssetName_C) in Package from JSON text. Nothing is made when
// the text is malformed: one error names SourceName and where in it (line and column, or the field).
ENGINE_API UBlueprint* CreateDataOnlyClassAsset(UPackage* Package, FName AssetName, const FString& JsonText, const FString& SourceName);

// The asset-kind loader: reads Filename and calls CreateDataOnlyClassAsset.
ENGINE_API UBlueprint* LoadDataOnlyClassAsset(UPackage* Package, FName AssetName, const FString& Filename);
