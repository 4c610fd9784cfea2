#pragma once

// The plot command and the docked window it makes and keeps.

#include "plugin/Editor.h"

#include <string>

namespace TarvimoNpp {

class NppViewForm;

// The plug-in's one command, "Plot/Refresh": the host calls it from its menu
// and toolbar, and the "PLOT" message once the docked window exists. No
// failure leaves it: the host calls it straight from its command table.
void PlotFunction();

// Handler of the docked window's CloseClick: clears the plotted document's
// styling, the view's program and part, and the record of the plotted file.
void OnDockClose(NppViewForm* sender);

// Stops the docked view's timer and background runs for good; run at the
// host's shutdown notification. After it the shell's handlers do nothing.
void ShutdownDockedWindow();
bool ShellShutDown();

// The editor of the view the host reports as current (1: the second view,
// anything else: the main view).
Editor CurrentEditor();

// The active document's full path as the host reports it.
std::wstring ActiveDocumentPath();

// The whole text of an editor, read as bytes up to the first NUL and decoded
// with the system's ANSI code page.
std::wstring ReadWholeText(const Editor& editor);

} // namespace TarvimoNpp
