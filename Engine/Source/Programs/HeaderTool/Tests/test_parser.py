"""Parser tests: the model built from fixture headers, and errors on malformed markup."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(HERE))

from HeaderLexer import HeaderError  # noqa: E402
from HeaderParser import parse_header  # noqa: E402

FIXTURES = os.path.join(HERE, 'Fixtures')


def parse_text(body, name='Sample.h'):
    text = '#pragma once\n#include "%s.generated.h"\n%s' % (name[:-2], body)
    return parse_header(name, text)


class EverythingFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.model = parse_header(os.path.join(FIXTURES, 'Everything.h'))
        cls.classes = {c.name: c for c in cls.model.classes}

    def test_types_found_in_order(self):
        self.assertEqual([c.name for c in self.model.classes], ['UTalker', 'ITalker', 'UThing'])
        self.assertEqual([s.name for s in self.model.structs], ['FInnerData', 'FDerivedData'])
        self.assertEqual([e.name for e in self.model.enums], ['EColorKind', 'ELegacy', 'EPlain'])
        self.assertEqual([d.name for d in self.model.delegates], ['FOnScoreChanged', 'FCheckDelegate', 'FSimpleDynamic'])

    def test_class_head(self):
        thing = self.classes['UThing']
        self.assertEqual(thing.super_name, 'UObject')
        self.assertEqual(thing.bases, ['ITalker'])
        self.assertEqual(thing.spec_value('config'), 'Game')
        self.assertTrue(thing.has('defaulttoinstanced'))
        self.assertEqual(thing.meta, {'DisplayName': 'The Thing'})
        self.assertEqual(thing.short_name, 'Thing')
        self.assertEqual(thing.body_macro, 'GENERATED_BODY')
        self.assertTrue(thing.declares_default_ctor)
        self.assertIn('OnPoke_Implementation', thing.declared_members)

    def test_properties_in_declaration_order_without_editor_only(self):
        names = [p.name for p in self.classes['UThing'].properties]
        self.assertEqual(names, ['Speed', 'bFlagA', 'bFlagB', 'Legacy', 'Color', 'Classes', 'Texture', 'ConstRef',
                                 'Fixed', 'OnScoreChanged', 'RuntimeOnly', 'Title', 'Secret'])

    def test_property_details(self):
        props = {p.name: p for p in self.classes['UThing'].properties}
        self.assertEqual(props['bFlagA'].bitfield, 1)
        self.assertEqual(props['Legacy'].type.full_text(), 'TEnumAsByte<ELegacy::Type>')
        self.assertEqual(props['Texture'].type.elaborated, 'class')
        self.assertEqual(props['Texture'].type.value_text(), 'UTexture2D*')
        self.assertEqual(props['ConstRef'].type.value_text(), 'const UObject*')
        self.assertEqual(props['Fixed'].array_dim, '3')
        self.assertEqual(props['Speed'].default, '1.5f')
        self.assertEqual(props['Title'].access, 'protected')
        self.assertEqual(props['Secret'].access, 'private')
        nested = self.model.structs[1].properties[0]
        self.assertEqual(nested.type.full_text(), 'TMap<FName, TArray<TSubclassOf<UObject>>>')
        self.assertEqual(self.model.structs[1].super_name, 'FInnerData')

    def test_strings_and_meta(self):
        count, label = self.model.structs[0].properties
        self.assertEqual(count.meta, {'ClampMin': '0', 'ToolTip': 'A "quoted" tip'})
        self.assertIn('semicolons', label.default)

    def test_functions(self):
        fns = {f.name: f for f in self.classes['UThing'].functions}
        self.assertEqual(list(fns), ['Add', 'Describe', 'OnPoke', 'QueryValue', 'Wildcard'])
        add = fns['Add']
        self.assertEqual([p.name for p in add.params], ['A', 'Names', 'OutCounts', 'Data', 'Scale'])
        self.assertEqual([p.is_out for p in add.params], [False, False, True, True, False])
        self.assertTrue(add.params[1].is_const_ref)
        self.assertEqual(add.params[1].type.value_text(), 'TArray<FString>')
        self.assertEqual(add.params[3].specifiers[0].key, 'ref')
        self.assertEqual(add.params[4].default, '1.0f')
        self.assertTrue(fns['Describe'].is_static)
        self.assertTrue(fns['OnPoke'].is_native_event)
        self.assertTrue(fns['QueryValue'].is_implementable_event and fns['QueryValue'].is_const)
        self.assertTrue(fns['Wildcard'].custom_thunk)

    def test_interface_pair(self):
        self.assertEqual(self.classes['UTalker'].kind, 'interface')
        talker = self.classes['ITalker']
        self.assertEqual(talker.kind, 'native_interface')
        self.assertEqual([f.name for f in talker.functions], ['Speak', 'Hear'])
        self.assertTrue(talker.functions[0].is_const)

    def test_enums(self):
        color, legacy, plain = self.model.enums
        self.assertEqual((color.form, color.underlying), ('enum_class', 'uint8'))
        self.assertEqual([e.name for e in color.entries], ['Red', 'Green', 'Blue', 'Crimson'])
        self.assertEqual(color.entries[3].value, 'Red')
        self.assertEqual(color.entries[1].specifiers[0].value, 'Verdant')
        self.assertEqual((legacy.form, legacy.cpp_type), ('namespaced', 'ELegacy::Type'))
        self.assertEqual(legacy.entries[1].value, '1 << 3')
        self.assertEqual(plain.form, 'regular')

    def test_delegates(self):
        score, check, simple = self.model.delegates
        self.assertTrue(score.multicast)
        self.assertEqual([(p.name, p.type.full_text()) for p in score.params], [('NewScore', 'int32'), ('Reason', 'const FString&')])
        self.assertEqual(check.return_type.full_text(), 'bool')
        self.assertEqual(check.meta, {'Comment': 'x'})
        self.assertEqual(simple.params, [])


class PreprocessorTests(unittest.TestCase):
    def test_else_branch_of_editor_block_is_registered(self):
        m = parse_text('''
USTRUCT()
struct FS
{
    GENERATED_BODY()
#if WITH_EDITORONLY_DATA
    UPROPERTY() int32 A;
#elif 1
    UPROPERTY() int32 B;
#else
    UPROPERTY() int32 C;
#endif
#if !WITH_EDITOR && defined(CPP)
    UPROPERTY() int32 D;
#endif
};''')
        self.assertEqual([p.name for p in m.structs[0].properties], ['B', 'D'])

    def test_defines_can_be_overridden(self):
        text = '#include "S.generated.h"\nUSTRUCT()\nstruct FS { GENERATED_BODY()\n#if WITH_EDITOR\nUPROPERTY() int32 A;\n#endif\n};'
        m = parse_header('S.h', text, defines={'WITH_EDITOR': 1})
        self.assertEqual([p.name for p in m.structs[0].properties], ['A'])

    def test_header_without_markup_is_empty(self):
        m = parse_header('Plain.h', '#pragma once\nstruct FPlain { int32 X; };\n')
        self.assertTrue(m.is_empty())


class ErrorTests(unittest.TestCase):
    CASES = [
        # (description, body, line of the error, text in the message)
        ('unknown property specifier', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY(EditAnywher)\n int32 X;\n};', 7, "unknown property specifier 'EditAnywher'"),
        ('missing GENERATED_BODY', 'UCLASS()\nclass UX : public UObject\n{\n};', 5, 'no GENERATED_BODY'),
        ('missing semicolon after property', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n int32 X\n};', 9, "expected ';'"),
        ('unterminated template', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n TArray<int32 X;\n};', 8, 'template arguments'),
        ('unterminated specifiers', 'UCLASS(Abstract\nclass UX : public UObject\n{\n GENERATED_BODY()\n};', 4, 'specifier list'),
        ('property outside a type', 'UPROPERTY()\nint32 Global;', 3, 'outside a reflected type'),
        ('bit-field wider than one', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n uint8 bA : 2;\n};', 8, 'one-bit'),
        ('unknown name in defined()', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n#if defined(SOME_FLAG)\n UPROPERTY()\n int32 X;\n#endif\n};', 8, 'cannot evaluate'),
        ('unknown preprocessor condition', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n#if SOME_FLAG\n UPROPERTY()\n int32 X;\n#endif\n};', 8, 'cannot evaluate'),
        ('interface function that is no event', 'UINTERFACE()\nclass UI2 : public UInterface { GENERATED_BODY() };\nclass II2\n{\n GENERATED_BODY()\n UFUNCTION(BlueprintCallable)\n void F();\n};', 9, 'must be BlueprintNativeEvent'),
        ('bad delegate arity', 'DECLARE_DYNAMIC_DELEGATE_TwoParams(FD, int32, A);', 3, 'takes 5 arguments'),
        ('unnamed function parameter', 'UCLASS()\nclass UX : public UObject\n{\n GENERATED_BODY()\n UFUNCTION()\n void F(int32);\n};', 8, 'needs a name'),
        ('duplicate enumerator', 'UENUM()\nenum class EE : uint8 { A, A };', 4, "duplicate enumerator 'A'"),
        ('reference property', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n int32& X;\n};', 8, 'reference'),
        ('two properties in one declaration', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n int32 X, Y;\n};', 8, 'one UPROPERTY per declaration'),
        ('unterminated string', 'USTRUCT(meta=(A="x))\nstruct FS {};', 3, 'unterminated string'),
        ('unterminated comment', '/* open\nUSTRUCT()', 3, 'unterminated comment'),
        ('class not closed', 'UCLASS()\nclass UX : public UObject\n{\n GENERATED_BODY()\n', 5, 'not closed'),
        ('event with a body', 'UCLASS()\nclass UX : public UObject\n{\n GENERATED_BODY()\n UFUNCTION(BlueprintImplementableEvent)\n void F() {}\n};', 8, 'cannot have a body'),
        ('non-const reference result', 'UCLASS()\nclass UX : public UObject\n{\n GENERATED_BODY()\n UFUNCTION()\n int32& F();\n};', 8, 'cannot return a reference'),
        ('const value property', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n const int32 X = 1;\n};', 8, 'cannot be const'),
        ('const after the type', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n FString const S;\n};', 8, 'cannot be const'),
        ('fixed array of containers', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n TArray<int32> A[2];\n};', 8, 'fixed-size array of TArray'),
        ('sized int required', 'USTRUCT()\nstruct FS\n{\n GENERATED_BODY()\n UPROPERTY()\n unsigned int X;\n};', 8, 'sized type'),
    ]

    def test_malformed_headers_report_file_and_line(self):
        for description, body, line, message in self.CASES:
            with self.subTest(description):
                with self.assertRaises(HeaderError) as ctx:
                    parse_text(body, 'Broken.h')
                self.assertEqual(ctx.exception.path, 'Broken.h')
                self.assertIn(message, ctx.exception.message)
                self.assertEqual(ctx.exception.line, line, ctx.exception.message)
                self.assertTrue(str(ctx.exception).startswith(f'Broken.h:{line}: error: '))

    def test_missing_generated_include(self):
        with self.assertRaises(HeaderError) as ctx:
            parse_header('NoInclude.h', '\nUSTRUCT()\nstruct FS { GENERATED_BODY() };\n')
        self.assertIn('NoInclude.generated.h', ctx.exception.message)
        self.assertEqual(ctx.exception.line, 3)


if __name__ == '__main__':
    unittest.main()
