#pragma once

#include <string>

#include "core/config/Session.h"

namespace vexlo {

// Creates the settings file when missing, loads the common settings and finds Total
// Commander's folder.
void LoadCommonSettings(Session& session);
// LoadCommonSettings and every other setting of the table.
void LoadSettings(Session& session);
// Writes the appearance, language, window and path settings that differ from what the file
// holds; AlwaysRestartTC in every mode.
void SaveCommonSettings(Session& session);
// SaveCommonSettings and the rest of the options, in one write of the file. Only keys whose
// value changed are written, each in its place; node pictures chosen anew are stored folded.
void SaveSettings(Session& session);

// The system's scroll-bar width in layout units (for list columns): the registry's ScrollWidth,
// or 240 when that is 0 or missing.
long ScrollBarWidth(Session& session);

// The main window's bounds in layout units (tenths of the stored numbers).
struct WindowBounds {
    long top = 0;
    long left = 0;
    long height = 0;
    long width = 0;

    bool operator==(const WindowBounds&) const = default;
};

struct MainWindowPlacement {
    WindowBounds bounds;
    bool maximized = false;
};

// Layout units are 1/1440 inch (15 to a pixel at 96 dots per inch). Rounded to the nearest.
long PixelsFromLayoutUnits(long units, double dotsPerInch);
long LayoutUnitsFromPixels(long pixels, double dotsPerInch);

// "top,left,height,width" in tenths of layout units; missing or bad numbers keep `fallback`'s.
WindowBounds ParseWindowPosition(const std::string& text, const WindowBounds& fallback);
// The stored form: each whole number followed by the digit "0".
std::string FormatWindowPosition(const WindowBounds& bounds);

// The placement the settings hold.
MainWindowPlacement LoadWindowPosition(const Session& session);
// Takes a closing window's state: a minimized window keeps the placement it had.
MainWindowPlacement CaptureMainWindow(const MainWindowPlacement& previous,
                                      const WindowBounds& bounds, bool maximized, bool minimized);
// Stores the placement: a maximized window keeps the bounds of its last normal state.
void SaveWindowPosition(Session& session, const MainWindowPlacement& placement);

}  // namespace vexlo
