// Any bytes, as text, through the block-structured reader into a test type, then through its writer.

#include "DlgFuzzTargets.h"
#include "IO/DlgConfigParser.h"
#include "IO/DlgConfigWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FuzzInputAsText(Data, Size);
	ReadIntoTestType(Data, Size,
		[&Text](const UStruct* Definition, void* Target, UObject* Outer)
		{
			FDlgConfigParser Parser(TEXT("Dlg"));
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(Definition, Target, Outer);
			check(!Parser.IsValidFile());
		},
		[](const UStruct* Definition, const void* Target)
		{
			FDlgConfigWriter Writer(TEXT("Dlg"), false);
			Writer.Write(Definition, Target);
		});
	return 0;
}
