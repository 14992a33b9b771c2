#pragma once

// Her look kept across restarts, in "look.txt" of the writable folder (the text of Look.h).
// The file follows the look in memory: it is written whole whenever a choice or a reset
// changes the look.

// At launch: the file's look, or the start look and one log line when the file is missing,
// broken or out of range (it is replaced at the next change).
void LoadKeptLook();
// Writes the file when the look differs from what it holds. A failed write keeps the old file
// and makes one log line until a write succeeds again.
void SaveLookIfChanged();
// True once a launch, for the main menu the splash leads to: it keeps the look she left with,
// where every later menu visit starts a new one.
bool FirstMenuKeepsLook();
