/*
 * Keeps the worn look and its file in step by remembering what the file last held. LoadKeptLook
 * sets that memory at launch, from the file or the start look. SaveLookIfChanged compares the
 * current look with it and writes only on a difference.
 */
#include "game/KeptLook.h"

#include <optional>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/Look.h"

namespace {

const char* const kFile = "look.txt";

struct Kept {
    Look inFile;  // as far as the game knows; a broken file counts as the start look
    bool failing = false;
    bool firstMenu = false;
};
Kept kept;

}  // namespace

void LoadKeptLook() {
    // The start look is worn before the file is read, so both early returns leave a complete look
    // behind.
    kept = Kept{StartLook(), false, true};
    WearLook(kept.inFile);
    const engine::FileSystem& files = engine::Director::instance().files();
    auto bytes = engine::FileSystem::readFile(files.writablePath(kFile));
    if (!bytes) {
        engine::log("look: no %s yet, the start look", kFile);
        return;
    }
    LookReading read = ReadLook(std::string(bytes->begin(), bytes->end()));
    if (!read.look) {
        engine::log("look: %s is broken (%s), the start look", kFile, read.why.c_str());
        return;
    }
    kept.inFile = *read.look;
    WearLook(kept.inFile);
}

void SaveLookIfChanged() {
    const Look now = CurrentLook();
    if (now == kept.inFile) return;
    const engine::FileSystem& files = engine::Director::instance().files();
    std::string text = LookText(now);
    auto why = engine::FileSystem::writeFileWhole(
        files.writablePath(kFile), reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (why) {
        if (!kept.failing) engine::log("look: %s not written: %s", kFile, why->c_str());
        kept.failing = true;
        return;
    }
    // Moves on only after a successful write, so a failed one is tried again at the next call if
    // the looks still differ.
    kept.inFile = now;
    kept.failing = false;
    files.notifyWritten(kFile);
}

bool FirstMenuKeepsLook() {
    const bool keep = kept.firstMenu;
    kept.firstMenu = false;
    return keep;
}
