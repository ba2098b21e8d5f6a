#pragma once

// Starts the engine module, registers the plug-in's and the tests' reflected types and starts the logger.
// Safe to call from every test suite's set-up.
void StartDialogueTestEnvironment();
