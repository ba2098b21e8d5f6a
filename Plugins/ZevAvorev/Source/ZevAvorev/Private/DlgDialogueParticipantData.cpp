#include "DlgDialogue.h"

void UDlgDialogue::UpdateAndRefreshData(bool bUpdateTextsNamespacesAndKeys)
{
	// The participant data is derived from conditions, events and text arguments, which nodes do
	// not carry yet: there is nothing to rebuild.
}
