"""Specifier tables: what each markup keyword means in flags.

Keys are lower case (the markup is matched without regard to case). A value of
None means the specifier is accepted and only recorded (metadata-like).
"""

CLASS_SPECIFIERS = {
    'abstract': ['CLASS_Abstract'],
    'config': ['CLASS_Config'],
    'defaultconfig': ['CLASS_DefaultConfig'],
    'globaluserconfig': ['CLASS_GlobalUserConfig'],
    'projectuserconfig': ['CLASS_ProjectUserConfig'],
    'perobjectconfig': ['CLASS_PerObjectConfig'],
    'configdonotcheckdefaults': ['CLASS_ConfigDoNotCheckDefaults'],
    'transient': ['CLASS_Transient'],
    'nontransient': None,
    'notplaceable': ['CLASS_NotPlaceable'],
    'placeable': None,
    'editinlinenew': ['CLASS_EditInlineNew'],
    'noteditinlinenew': None,
    'defaulttoinstanced': ['CLASS_DefaultToInstanced'],
    'collapsecategories': ['CLASS_CollapseCategories'],
    'dontcollapsecategories': None,
    'minimalapi': ['CLASS_MinimalAPI'],
    'deprecated': ['CLASS_Deprecated'],
    'hidedropdown': ['CLASS_HideDropDown'],
    'const': ['CLASS_Const'],
    'customconstructor': None,
    'blueprintable': None,
    'notblueprintable': None,
    'blueprinttype': None,
    'notblueprinttype': None,
    'hidecategories': None,
    'showcategories': None,
    'hidefunctions': None,
    'showfunctions': None,
    'autoexpandcategories': None,
    'autocollapsecategories': None,
    'dontautocollapsecategories': None,
    'classgroup': None,
    'within': None,
    'conversionroot': None,
    'componentwrapperclass': None,
    'advancedclassdisplay': None,
    'experimental': None,
    'earlyaccesspreview': None,
    'sparseclassdatatype': None,
    'meta': None,
}

INTERFACE_SPECIFIERS = {
    'minimalapi': ['CLASS_MinimalAPI'],
    'blueprintable': None,
    'notblueprintable': None,
    'blueprinttype': None,
    'meta': None,
    'dependson': None,
}

STRUCT_SPECIFIERS = {
    'blueprinttype': None,
    'notblueprinttype': None,
    'atomic': ['STRUCT_Atomic'],
    'immutable': ['STRUCT_Immutable', 'STRUCT_Atomic'],
    'noexport': None,
    'meta': None,
}

ENUM_SPECIFIERS = {
    'blueprinttype': None,
    'flags': None,
    'meta': None,
}

ENUM_ENTRY_SPECIFIERS = {
    'displayname': None,
    'hidden': None,
    'tooltip': None,
    'shorttooltip': None,
}

PROPERTY_SPECIFIERS = {
    'editanywhere': ['CPF_Edit'],
    'editinstanceonly': ['CPF_Edit', 'CPF_DisableEditOnTemplate'],
    'editdefaultsonly': ['CPF_Edit', 'CPF_DisableEditOnInstance'],
    'visibleanywhere': ['CPF_Edit', 'CPF_EditConst'],
    'visibleinstanceonly': ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnTemplate'],
    'visibledefaultsonly': ['CPF_Edit', 'CPF_EditConst', 'CPF_DisableEditOnInstance'],
    'blueprintreadwrite': ['CPF_BlueprintVisible'],
    'blueprintreadonly': ['CPF_BlueprintVisible', 'CPF_BlueprintReadOnly'],
    'blueprintassignable': ['CPF_BlueprintAssignable'],
    'blueprintcallable': ['CPF_BlueprintCallable'],
    'blueprintauthorityonly': ['CPF_BlueprintAuthorityOnly'],
    'blueprintgetter': None,
    'blueprintsetter': None,
    'config': ['CPF_Config'],
    'globalconfig': ['CPF_GlobalConfig', 'CPF_Config'],
    'transient': ['CPF_Transient'],
    'duplicatetransient': ['CPF_DuplicateTransient'],
    'nonpieduplicatetransient': ['CPF_NonPIEDuplicateTransient'],
    'textexporttransient': ['CPF_TextExportTransient'],
    'skipserialization': ['CPF_SkipSerialization'],
    'instanced': ['CPF_PersistentInstance', 'CPF_ExportObject', 'CPF_InstancedReference'],
    'export': ['CPF_ExportObject'],
    'noclear': ['CPF_NoClear'],
    'editfixedsize': ['CPF_EditFixedSize'],
    'advanceddisplay': ['CPF_AdvancedDisplay'],
    'simpledisplay': ['CPF_SimpleDisplay'],
    'savegame': ['CPF_SaveGame'],
    'nontransactional': ['CPF_NonTransactional'],
    'assetregistrysearchable': ['CPF_AssetRegistrySearchable'],
    'interp': ['CPF_Edit', 'CPF_BlueprintVisible', 'CPF_Interp'],
    'replicated': ['CPF_Net'],
    'replicatedusing': ['CPF_Net', 'CPF_RepNotify'],
    'notreplicated': ['CPF_RepSkip'],
    'repretry': None,
    'localized': None,
    'category': None,
    'meta': None,
}

PARAM_SPECIFIERS = {
    'ref': ['CPF_ReferenceParm'],
    'const': ['CPF_ConstParm'],
    'notreplicated': ['CPF_RepSkip'],
    'displayname': None,
    'meta': None,
}

FUNCTION_SPECIFIERS = {
    'blueprintcallable': ['FUNC_BlueprintCallable'],
    'blueprintpure': ['FUNC_BlueprintCallable', 'FUNC_BlueprintPure'],
    'blueprintimplementableevent': ['FUNC_Event', 'FUNC_BlueprintEvent'],
    'blueprintnativeevent': ['FUNC_Event', 'FUNC_BlueprintEvent'],
    'blueprintauthorityonly': ['FUNC_BlueprintAuthorityOnly'],
    'blueprintcosmetic': ['FUNC_BlueprintCosmetic'],
    'callineditor': None,
    'exec': ['FUNC_Exec'],
    'customthunk': None,
    'server': ['FUNC_Net', 'FUNC_NetServer'],
    'client': ['FUNC_Net', 'FUNC_NetClient'],
    'netmulticast': ['FUNC_Net', 'FUNC_NetMulticast'],
    'reliable': ['FUNC_NetReliable'],
    'unreliable': None,
    'withvalidation': None,
    'sealedevent': None,
    'serviceresponse': None,
    'servicerequest': None,
    'blueprintguarded': None,
    'category': None,
    'meta': None,
}

DELEGATE_SPECIFIERS = {
    'meta': None,
    'blueprintauthorityonly': None,
}
