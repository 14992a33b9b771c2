#pragma once

// A picture over the running screen for a few seconds, for a child who cannot read: why the
// photo just taken is not in her album.
enum class AlbumNotice {
    kFull,    // a hundred photos: a grown-up deletes some first
    kNoRoom,  // the device's storage took no more
};
void ShowAlbumNotice(AlbumNotice notice);
