// Any bytes, as text, through the JSON reader into a test type, then through its writer.

#include "DlgFuzzTargets.h"
#include "IO/DlgJsonParser.h"
#include "IO/DlgJsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FuzzInputAsText(Data, Size);
	ReadIntoTestType(Data, Size,
		[&Text](const UStruct* Definition, void* Target, UObject* Outer)
		{
			FDlgJsonParser Parser;
			Parser.InitializeParserFromString(Text);
			Parser.ReadAllProperty(Definition, Target, Outer);
		},
		[](const UStruct* Definition, const void* Target)
		{
			FDlgJsonWriter Writer;
			FString Condensed;
			DlgJsonWriterOptions Options;
			Options.bPretty = false;
			Writer.Write(Definition, Target);
			Writer.UStructToJsonString(Definition, Target, Options, Condensed);
		});
	return 0;
}
