#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Asset;
}

class LoadedAB;

// How an open bundle is kept: released when its holders are gone (NORMAL, BY_HOLDERS), never
// released (NEVER: holders are not recorded, every asset is cached at the open), or held by the
// root reference until the next scene change (ROOT_ON_CHANGE_SCENE, which then becomes BY_HOLDERS).
enum class ABReleaseType : int32_t {
    RELEASE_NORMAL = 0,
    RELEASE_NEVER = 1,
    RELEASE_ROOT_ON_CHANGE_SCENE = 2,
    RELEASE_BY_HOLDERS = 3,
};

// How eagerly bundles without holders are closed: after the delay unless a scene load collects
// garbage (devices with little memory), or always after the delay.
enum class ABReleaseMode : int32_t { DELAY_UNLESS_GC = 0, DELAY_ALWAYS = 1 };

const char* ABReleaseTypeName(ABReleaseType type);

// A bundle has been opened and filed; none when it could not be opened (a missing or damaged
// file, a dependency that failed, a refused name): every wait ends, with the reason logged.
using BundleLoadedCallback = std::function<void(LoadedAB*)>;
// Delivers one requested asset; none when it is missing or its bundle could not be opened.
using AssetReadyCallback = std::function<void(std::shared_ptr<engine::Asset>)>;
// Asks the bundle module to open a bundle (bundle name, holder name, release type, callback).
using OpenBundleCallback =
    std::function<void(const std::string&, const std::string&, ABReleaseType, BundleLoadedCallback)>;
