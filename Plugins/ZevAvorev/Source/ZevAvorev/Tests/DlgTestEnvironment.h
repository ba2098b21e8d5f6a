#pragma once

// Links the modules the plug-in's tests stand on, so that the module manager can start them.
void LinkDialogueTestModules();

// Starts the engine module, registers the plug-in's and the tests' reflected types and starts the logger.
// Safe to call from every test suite's set-up.
void StartDialogueTestEnvironment();
