#pragma once

// The music and sound switches kept across a restart, in "settings.txt" of the writable
// folder: a line "music on|off" and a line "sound on|off".

// Reads the file into MusicOnOff and SoundOnOff. Missing or broken: both on, one log line.
void LoadAudioToggles();
// Writes the file whole (a failed write keeps the old one and makes one log line).
void SaveAudioToggles();

// The volumes the toggles stand for.
float MusicVolume();
float EffectsVolume();
