#pragma once

#include <string>

extern "C" int salon_page_asset_on_its_way(const char* name);
extern "C" int salon_page_asset_coming(const char* name);

namespace web {

// The page downloads the assets while the game plays (assets.js): an asset still on its way
// exists but cannot be read yet, and asking for it fetches it first.
inline bool assetOnItsWay(const std::string& name) {
    return salon_page_asset_on_its_way(name.c_str()) != 0;
}

// The same question without asking for the file: its place in the queue stays.
inline bool assetComing(const std::string& name) {
    return salon_page_asset_coming(name.c_str()) != 0;
}

}  // namespace web
