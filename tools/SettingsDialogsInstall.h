#pragma once
// Puts the settings dialogs, the calibration menu and the help viewer behind
// the main dialog's entry points (app/ToolDialogs.h). The application calls
// it once at start-up, before the main dialog runs.

void InstallSettingsDialogs();
