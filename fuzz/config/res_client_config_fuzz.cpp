// fuzz-libs: config engine
// fuzz-options: -max_len=16384
// The client configuration built into the package ("ClientConfig", `ResClientConfig`) from outside
// bytes: the input is the resource's text, packed here into the package's resource bundle and read
// through the built-in resources as the start-up reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "config/json/ResClientConfig.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/io/Files.h"
#include "engine/io/ZipWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string& scratch = fuzz::Scratch::Fresh();
    const auto bundle =
        engine::BuildZip({{"index.json", R"({"format":"gcbundle","version":1,"name":"resources","assets":[)"
                                         R"({"name":"ClientConfig","kind":"config","entry":"a/0"}]})"},
                          {"a/0", std::string(fuzz::Text(data, size))}});
    if (!bundle || !engine::files::WriteAtomic(scratch + "/" + engine::BuiltInResources::kFileName, *bundle))
        return 0;
    engine::Application::Get().dataPath = scratch;
    engine::BuiltInResources::Reset();
    if (auto config = ResClientConfig::LoadBuiltin()) {
        if (config->Languages)
            for (const std::string& language : *config->Languages)
                (void)language.size();
    }
    engine::BuiltInResources::Reset();
    engine::AssetRegistry::Reset();
    return 0;
}
