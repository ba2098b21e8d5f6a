"""Generator and command-line tests: what the generated code registers, and how the tool fails."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL_DIR = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, TOOL_DIR)

from CodeGenerator import generate  # noqa: E402
from HeaderLexer import HeaderError  # noqa: E402
from HeaderParser import parse_header  # noqa: E402

SAMPLE = '''#pragma once
#include "Sample.generated.h"

UENUM()
enum class ESampleMode : uint8 { Off, On UMETA(DisplayName = "Switched on") };

USTRUCT()
struct FSampleData
{
    GENERATED_BODY()
    UPROPERTY(EditAnywhere) int32 Count = 1;
};

UINTERFACE()
class USampleSpeaker : public UInterface { GENERATED_BODY() };
class ISampleSpeaker
{
    GENERATED_BODY()
public:
    UFUNCTION(BlueprintNativeEvent) bool Speak(int32& OutVolume) const;
};

UCLASS(Config = Engine)
class USample : public UObject, public ISampleSpeaker
{
    GENERATED_UCLASS_BODY()
public:
    UPROPERTY(Config) uint8 bFlag : 1;
    UPROPERTY() FSampleData Data;
    UPROPERTY(meta = (DeprecatedProperty)) int32 OldCount = 0;
    UFUNCTION(BlueprintImplementableEvent) int32 Ask(const FString& Question) const;
    UFUNCTION(BlueprintCallable) void Act(float Amount);
};
'''


def generate_sample():
    return generate('Sample', [parse_header('Sample.h', SAMPLE)])


class GeneratorTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = generate_sample()
        cls.header = cls.files['Sample.generated.h']
        cls.cpp = cls.files['Sample.gen.cpp']

    def test_outputs(self):
        self.assertEqual(sorted(self.files), ['Sample.gen.cpp', 'Sample.generated.h'])

    def test_body_macros_are_keyed_by_line(self):
        self.assertIn('#define CURRENT_FILE_ID FID_Sample_Sample_h', self.header)
        self.assertIn('#define FID_Sample_Sample_h_10_GENERATED_BODY', self.header)
        self.assertIn('#define FID_Sample_Sample_h_26_GENERATED_BODY_LEGACY', self.header)
        self.assertIn('USample(const FObjectInitializer& ObjectInitializer);', self.header)
        self.assertIn('enum class ESampleMode : uint8;', self.header)

    def test_class_registration(self):
        self.assertIn('TEXT("Sample"), Class', self.cpp)
        self.assertIn('TEXT("Engine")', self.cpp)
        self.assertIn('AddBitfieldBool(Class, TEXT("bFlag"), EPropertyFlags(CPF_Config | CPF_NativeAccessSpecifierPublic)', self.cpp)
        self.assertIn('AddReflectedProperty<decltype(USample::Data)>(Class, TEXT("Data"), offsetof(USample, Data)', self.cpp)
        self.assertIn('TEXT("OldCount"), offsetof(USample, OldCount), EPropertyFlags(CPF_NativeAccessSpecifierPublic | CPF_Deprecated)', self.cpp)
        self.assertIn('FReflectionRegistrar::AddInterface(Class, ISampleSpeaker::UClassType::StaticClass(), &Cast_ISampleSpeaker);', self.cpp)
        self.assertIn('void RegisterSampleTypes()', self.cpp)

    def test_events_and_thunks(self):
        # Implementable event: a body that dispatches through ProcessEvent, no thunk.
        self.assertIn('int32 USample::Ask(const FString& Question) const', self.cpp)
        self.assertIn('const_cast<USample*>(this)->ProcessEvent(FindFunctionChecked(NAME_Function), &Parms);', self.cpp)
        self.assertNotIn('execAsk', self.cpp)
        self.assertIn('DEFINE_FUNCTION(USample::execAct)', self.cpp)
        self.assertIn('P_THIS->Act(Z_Param_Amount);', self.cpp)
        # Interface: Execute_ with the native fallback and an out parameter copied back.
        self.assertIn('bool ISampleSpeaker::Execute_Speak(const UObject* O, int32& OutVolume)', self.cpp)
        self.assertIn('OutVolume = Parms.OutVolume;', self.cpp)
        self.assertIn('Interface->Speak_Implementation(OutVolume);', self.cpp)

    def test_enum_entries(self):
        self.assertIn('TEXT("ESampleMode::Off"), TEXT("ESampleMode::On")', self.cpp)
        self.assertIn('int64(ESampleMode::On)', self.cpp)
        self.assertIn('TEXT("Switched on")', self.cpp)

    def test_dynamic_delegates(self):
        text = ('#include "D.generated.h"\nDECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnThing, int32, Count,\n'
                '    const FString&, Label);\nDECLARE_DYNAMIC_DELEGATE_RetVal(bool, FAsk);\n')
        files = generate('D', [parse_header('D.h', text)])
        header, cpp = files['D.generated.h'], files['D.gen.cpp']
        self.assertIn('#define FID_D_D_h_2_DELEGATE \\', header)
        # The call spans two lines; either may be __LINE__.
        self.assertIn('#define FID_D_D_h_3_DELEGATE FID_D_D_h_2_DELEGATE', header)
        self.assertIn('void Broadcast(int32 Count, const FString& Label) const', header)
        self.assertIn('bool Execute() const', header)
        self.assertNotIn('ExecuteIfBound', header.split('FAsk')[1])
        self.assertIn('TEXT("OnThing__DelegateSignature"), EFunctionFlags(FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate)', cpp)
        self.assertIn('FOnThing::GetSignatureFunction();', cpp)

    def test_duplicate_header_names_in_a_module(self):
        text = '#include "Same.generated.h"\nUSTRUCT()\nstruct FA { GENERATED_BODY() };\n'
        with self.assertRaises(HeaderError):
            generate('M', [parse_header('a/Same.h', text), parse_header('b/Same.h', text.replace('FA', 'FB'))])


class CommandLineTests(unittest.TestCase):
    def run_tool(self, out_dir, *headers):
        return subprocess.run([sys.executable, os.path.join(TOOL_DIR, 'HeaderTool.py'), '--module', 'Sample',
                               '--output-dir', out_dir, '--stamp', os.path.join(out_dir, 'stamp'), *headers],
                              capture_output=True, text=True)

    def test_malformed_header_fails_with_file_and_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = os.path.join(tmp, 'Bad.h')
            with open(bad, 'w') as f:
                f.write('#include "Bad.generated.h"\nUSTRUCT()\nstruct FBad\n{\n  GENERATED_BODY()\n  UPROPERTY(Bogus)\n  int32 X;\n};\n')
            result = self.run_tool(os.path.join(tmp, 'out'), bad)
            self.assertEqual(result.returncode, 1)
            self.assertIn(f'{bad}:6: error: unknown property specifier', result.stderr)
            self.assertFalse(os.path.exists(os.path.join(tmp, 'out', 'Sample.gen.cpp')))

    def test_unchanged_outputs_keep_their_time_stamps(self):
        with tempfile.TemporaryDirectory() as tmp:
            header = os.path.join(tmp, 'Sample.h')
            with open(header, 'w') as f:
                f.write(SAMPLE)
            out = os.path.join(tmp, 'out')
            self.assertEqual(self.run_tool(out, header).returncode, 0)
            generated = os.path.join(out, 'Sample.generated.h')
            os.utime(generated, (1, 1))
            self.assertEqual(self.run_tool(out, header).returncode, 0)
            self.assertEqual(os.stat(generated).st_mtime, 1)
            with open(header, 'a') as f:
                f.write('\nUSTRUCT()\nstruct FMore { GENERATED_BODY() };\n')
            self.assertEqual(self.run_tool(out, header).returncode, 0)
            self.assertNotEqual(os.stat(generated).st_mtime, 1)


if __name__ == '__main__':
    unittest.main()
