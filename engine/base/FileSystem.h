#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Where the game reads its assets and where it may write. Asset names are plain file names
// from the game's own tables; a name that tries to leave the asset root is refused.
class FileSystem {
public:
    FileSystem() = default;
    FileSystem(std::string assetRoot, std::string writableDir);

    const std::string& assetRoot() const { return assetRoot_; }
    const std::string& writableDir() const { return writableDir_; }
    void setAssetRoot(std::string dir) { assetRoot_ = std::move(dir); }
    void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }

    // Full path of an asset, or empty when the name is unsafe.
    std::string assetPath(const std::string& name) const;
    // Full path of a file in the writable directory, or empty when the name is unsafe.
    std::string writablePath(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readAsset(const std::string& name) const;

    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);

    // Fills the open file and returns why it could not, or nothing when it did.
    using FileWriter = std::function<std::optional<std::string>(FILE*)>;
    // Writes a file whole or not at all: the writer fills "path.part", which then replaces
    // path. On failure the partial file is removed, what was at path stays, and the reason
    // is returned.
    static std::optional<std::string> writeFileWhole(const std::string& path,
                                                     const FileWriter& writer);
    static std::optional<std::string> writeFileWhole(const std::string& path, const uint8_t* data,
                                                     size_t size);

    // Told the name of every file the game writes (the headless trace lists them).
    void setWriteObserver(std::function<void(const std::string&)> observer) {
        writeObserver_ = std::move(observer);
    }
    void notifyWritten(const std::string& name) const {
        if (writeObserver_) writeObserver_(name);
    }
    static bool isSafeName(const std::string& name);

    // Where assets arrive while the game runs (a page that downloads them as they are
    // needed): an asset on its way exists but cannot be read yet. Asking says that the game
    // wants it now. Without arrivals nothing is ever on its way.
    using Arrivals = std::function<bool(const std::string& name)>;
    void setArrivals(Arrivals onItsWay) { arrivals_ = std::move(onItsWay); }
    const Arrivals& arrivals() const { return arrivals_; }
    bool assetOnItsWay(const std::string& name) const {
        return arrivals_ && isSafeName(name) && arrivals_(name);
    }
    // Whether an asset is still coming, without asking for it (the host's own answer where
    // it has one; else as assetOnItsWay).
    void setComing(Arrivals coming) { coming_ = std::move(coming); }
    bool assetStillComing(const std::string& name) const {
        return coming_ ? isSafeName(name) && coming_(name) : assetOnItsWay(name);
    }

    // True the first time a problem with this asset is reported, so that each missing or
    // broken file makes one log line however often the game asks for it.
    bool firstProblemWith(const std::string& name) const { return reported_.insert(name).second; }

private:
    std::string assetRoot_ = ".";
    std::string writableDir_ = ".";
    std::function<void(const std::string&)> writeObserver_;
    Arrivals arrivals_, coming_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
