#pragma once

// While a modal window (a sheet, an alert, a file dialog) is open it keeps
// the keyboard: when the window system hands the focus to a window it blocks
// (a click on the main window behind a sheet, say), the focus goes back to
// the modal window's own control, so its keys (Escape, Return, Tab) keep
// working; the blocked window keeps the control it had before.
namespace KVSheetFocus {

// Installs the application-wide filter once; later calls do nothing.
void install();

} // namespace KVSheetFocus
