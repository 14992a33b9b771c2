#pragma once

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/album/AlbumStore.h"
#include "game/album/FileWorker.h"
#include "widgets/VEScrollView.h"

// The album's photos, newest first, three a row in frames on a scrolling strip. Only the
// thumbnails of the rows on screen, and a row beyond each edge, are textures: a row scrolled
// away gives its pictures back. Where pictures stream, thumbnails are read and decoded on a
// worker and come in as they are ready, so neither the album's first frame nor a fling waits
// for them.
class AlbumGrid {
public:
    static constexpr int kColumns = 3;

    // Fills the strip (its size and place set) with the photos' frames.
    AlbumGrid(VEScrollView& strip, const std::vector<AlbumEntry>& photos, const AlbumStore& store);
    AlbumGrid(const AlbumGrid&) = delete;
    AlbumGrid& operator=(const AlbumGrid&) = delete;

    // Once a frame: pictures in for the rows that came near, out for those that left; at most
    // `budget` pictures asked for a call (the first call asks for every one on screen).
    void Update(int budget = 6);
    // The photo in the row's frame under the window point, or 0.
    int PhotoAt(const engine::Node& row, engine::Vec2 window) const;
    int ThumbnailsShown() const;

private:
    struct Cell {
        int number;
        engine::Sprite* frame;
        engine::Sprite* picture = nullptr;
        bool asked = false;  // its picture is being read
    };
    struct Row {
        engine::Node* node;
        std::vector<Cell> cells;
    };
    bool Near(const Row& row) const;
    void Show(Cell& cell);
    void Place(Cell& cell, engine::Texture2D* texture);
    void Hide(Cell& cell);

    VEScrollView& strip_;
    const AlbumStore& store_;
    std::vector<Row> rows_;
    bool first_ = true;
    FileWorker loader_;  // last: it goes first, its answers with it
};
