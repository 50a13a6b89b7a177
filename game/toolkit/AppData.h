#pragma once
// One promoted application of the cross-promotion catalogue.

#include <string>

namespace TavrentTools {

struct AppData {
    std::string name = {};         // title on a banner cell
    std::string packageName = {};  // store package id; also the prefix of its cached files
    std::string appId = {};        // the same as packageName
    std::string description = {};  // one line on a banner cell
    std::string gifPath = {};      // catalogue: path on the promotion server; from the cache: local file
    std::string iconPath = {};     // the same for the still icon
    std::string bannerPath = {};   // the same for the banner picture
};

}  // namespace TavrentTools
