/*
 * Fills a scrolling strip with rows of photo frames and keeps thumbnails only in the rows on or
 * near the view. The constructor makes the empty frames; each Update then places the pictures that
 * have arrived, asks for missing ones nearby and drops those far off. Show hands reading and
 * decoding to the loader, and its answer comes back through Deliver to Place. Jobs under way point
 * at cells, so the rows must not change after construction.
 */
#include "game/album/AlbumGrid.h"

#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {
constexpr float kRowWidth = 720, kRowHeight = 300, kColumnStep = 240;
// The frame's window, where the thumbnail shows.
constexpr float kPictureWidth = 196;

std::string Key(int number) { return "album-small:" + std::to_string(number); }
}  // namespace

namespace {
bool Threaded() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return Director::instance().textureCache().streaming();
#endif
}
}  // namespace

AlbumGrid::AlbumGrid(VEScrollView& strip, const std::vector<AlbumEntry>& photos,
                     const AlbumStore& store)
    : strip_(strip), store_(store), loader_(Threaded()) {
    for (size_t i = 0; i < photos.size(); i += kColumns) {
        Row row{Node::create(), {}};
        row.node->setName("Album_Row" + std::to_string(rows_.size() + 1));
        row.node->setContentSize({kRowWidth, kRowHeight});
        for (size_t c = 0; c < size_t(kColumns) && i + c < photos.size(); ++c) {
            // With five photos the first cell takes index 4 and the next index 3. The loop's test
            // keeps i + c below the size, so the unsigned subtraction cannot wrap.
            const AlbumEntry& e = photos[photos.size() - 1 - i - c];  // newest first
            Sprite* frame = Sprite::create("Album_Frame.png");
            frame->setName("Album_Photo" + std::to_string(e.number));
            frame->setTag(e.number);
            // Columns 0, 1 and 2 are centred at 120, 360 and 600 of the 720 width.
            frame->setPosition(kRowWidth / 2 + kColumnStep * (static_cast<float>(c) - 1),
                               kRowHeight / 2);
            row.node->addChild(frame);
            row.cells.push_back({e.number, frame});
        }
        strip_.addCell(row.node);
        rows_.push_back(std::move(row));
    }
}

bool AlbumGrid::Near(const Row& row) const {
    Rect view = strip_.hitBox();
    Rect box = row.node->boxInWorld(row.node->parent()->nodeToWorldTransform());
    const float reach = box.size.height + 20;  // a row beyond each edge
    // For a view from 100 to 900 and a row 300 high, reach is 320: the row is near while its
    // bottom is below 1220 and its top above -220.
    return box.origin.y < view.origin.y + view.size.height + reach &&
           box.origin.y + box.size.height > view.origin.y - reach;
}

void AlbumGrid::Show(Cell& cell) {
    if (Texture2D* texture = Director::instance().textureCache().find(Key(cell.number))) {
        Place(cell, texture);
        return;
    }
    // One request at a time for a cell; the flag is cleared when the answer is delivered.
    if (cell.asked) return;
    cell.asked = true;
    const std::string path = store_.ThumbnailPath(cell.number);
    Cell* at = &cell;  // the rows never move while the grid lives
    // The job only reads and decodes. Cells, sprites and the texture cache are touched in the
    // answer it returns, which Update runs through Deliver.
    loader_.Post([this, at, path]() -> FileWorker::Answer {
        auto bytes = FileSystem::readFile(path);
        std::string why = "missing";
        auto image = bytes ? Image::decodePng(bytes->data(), bytes->size(), &why) : std::nullopt;
        auto picture = std::make_shared<Image>(image ? std::move(*image) : Image(4, 4));
        return [this, at, picture, why, ok = image.has_value()] {
            at->asked = false;
            if (!ok)
                engine::log("album: thumbnail of photo %d unreadable (%s)", at->number,
                            why.c_str());
            // An empty frame where the picture cannot be read; asked no more.
            Place(*at, Director::instance().textureCache().addImage(Key(at->number), *picture));
        };
    });
}

void AlbumGrid::Place(Cell& cell, Texture2D* texture) {
    if (!texture || cell.picture) return;
    cell.picture = Sprite::createWithTexture(texture);
    Size frame = cell.frame->contentSize();
    cell.picture->setPosition(frame.width / 2, frame.height / 2 + 8);
    // Fits the width and keeps the proportions: a thumbnail 240 wide is scaled by 196 / 240, about
    // 0.82.
    cell.picture->setScale(kPictureWidth / texture->contentSize().width);
    cell.frame->addChild(cell.picture, -1);
}

// Needs a cell that has its picture, which Update checks. The sprite goes first, so that the
// texture can count as unused.
void AlbumGrid::Hide(Cell& cell) {
    cell.picture->removeFromParent();
    cell.picture = nullptr;
    Director::instance().textureCache().removeUnused(Key(cell.number));
}

void AlbumGrid::Update(int budget) {
    // Comes before the loop, so a picture whose row has scrolled away while it loaded is placed
    // and hidden again in the same call.
    loader_.Deliver();
    // The first call may fill every near cell at once; later ones start at most budget cells, and
    // a thumbnail found in the cache counts too.
    if (first_) budget = static_cast<int>(rows_.size()) * kColumns;
    first_ = false;
    for (Row& row : rows_) {
        const bool near = Near(row);
        for (Cell& cell : row.cells) {
            if (near && !cell.picture && !cell.asked && budget > 0) {
                Show(cell);
                --budget;
            } else if (!near && cell.picture) {
                Hide(cell);
            }
        }
    }
}

// The point is moved into the row's own space, where the frames' boxes are. 0 means no photo
// there, as the album numbers new photos from 1.
int AlbumGrid::PhotoAt(const Node& row, Vec2 window) const {
    for (const Row& r : rows_) {
        if (r.node != &row) continue;
        Vec2 at = row.convertToNodeSpace(window);
        for (const Cell& cell : r.cells)
            if (cell.frame->boundingBox().containsPoint(at)) return cell.number;
    }
    return 0;
}

int AlbumGrid::ThumbnailsShown() const {
    int shown = 0;
    for (const Row& row : rows_)
        for (const Cell& cell : row.cells) shown += cell.picture != nullptr;
    return shown;
}
