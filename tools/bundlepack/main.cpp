// bundlepack: builds the bundles, the manifest bundle, the file lists and the built-in package
// from a content folder (see engine/assets/BundlePacker.h for the layouts).
#include <cstdio>
#include <string>

#include "engine/assets/BundlePacker.h"
#include "engine/base/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/world/ComponentRegistry.h"

int main(int argc, char** argv) {
    engine::PackOptions options;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && positional < 2) {
            (positional++ == 0 ? options.source : options.output) = arg;
        } else {
            positional = -1;
            break;
        }
    }
    if (positional != 2) {
        std::fprintf(stderr, "usage: bundlepack <content folder> <output folder> [--platform Android]\n");
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    // Templates and scenes are checked against the engine's component types; the program's own
    // types are checked when the program loads them.
    engine::RegisterRenderComponents(engine::ComponentRegistry::Get());
    engine::RegisterUiComponents(engine::ComponentRegistry::Get());
    engine::PackResult result = engine::BundlePacker::Pack(options);
    if (!result.ok) {
        std::fprintf(stderr, "bundlepack: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("bundlepack: %zu bundles, %d assets -> %s\n", result.bundles.size(), result.assets,
                options.output.c_str());
    return 0;
}
