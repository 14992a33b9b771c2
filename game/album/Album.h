#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "game/album/AlbumStore.h"

// Her album while the game runs, on the frame thread: the photos kept, oldest first, and the
// keeping of a new one, whose pictures are encoded and written on a worker.
namespace Album {

// At launch: the album on disk, tidied (see AlbumStore::Open).
void Open();
const std::vector<AlbumEntry>& Photos();
const AlbumStore& Store();
bool Full();

// The share item's picture, as it always was: written as "Image_Save.png" and then offered to
// the host. It is also kept as a photo with the look she wears, unless the album is full or a
// write fails; then nothing already kept changes and a picture on the screen says why.
void KeepPhoto(engine::Image photo);
// Whether photos are encoded and written on a worker (where pictures stream), or at once.
bool WritesInBackground();
// Waits for a photo still being written, so that what follows sees it.
void Settle();
// Takes the photo out of the index, then its files. False (one log line) when the index
// could not be written: the photo stays.
bool Remove(int number);
// Every photo, the index first (one log line and nothing lost when it cannot be written).
bool RemoveAll();
// What the album's files take on disk, in bytes.
uint64_t BytesKept();

}  // namespace Album
