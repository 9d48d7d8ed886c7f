#pragma once

#include "platform/win32/Win32Types.h"

// The launcher: checks the machine, makes sure that one copy runs, loads the game library,
// switches the library's ASUS lighting integration and hands the process to the library's entry
// "VantMain". Its result is the entry's, or its own failure code: -1 for a failed check or a second
// copy, 3 for a library that does not load, 2 for a library without the entry. Every failure shows
// a message box first.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// True when the installed ASUS lighting driver is out of date; false without a driver or a version.
bool CheckAsusDriverOutdated();
