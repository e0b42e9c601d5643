// fuzz-libs: resources
// fuzz-options: -max_len=32768
// The launcher configuration read from the package's "serverjson.zip", as the start-up reads it
// when the package says so: the group files routine over the archive, then the version checks of
// the server list it loaded. The first byte picks the input's form: odd, the rest is the archive;
// even, the rest is the files' texts in the order of kFiles, cut at 0x1E bytes, zipped here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "engine/io/ZipWriter.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "resources/update/LauncherConfigLoader.h"
#include "shell/AppConst.h"
#include "shell/notice/NoticeConfig.h"

namespace {

constexpr const char* kFiles[] = {"package.json", "package_config.json", "product.json",
                                  "group.json",   "server_list.json",    "notice.json",
                                  "debug.json",   "web_config.json"};

// The object the routine runs on.
class Host : public engine::Component {};

std::string Archive(const uint8_t* data, size_t size) {
    const std::string_view rest = fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) return std::string(rest);
    const auto texts = fuzz::Parts(rest, std::size(kFiles));
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = 0; i < texts.size(); ++i)
        entries.emplace_back(kFiles[i], texts[i]);
    return engine::BuildZip(entries).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string& scratch = fuzz::Scratch::Fresh();
    if (!engine::files::WriteAtomic(scratch + "/" + ClientFramework::AppConst::LocalServerJsonZipFileName,
                                    Archive(data, size)))
        return 0;
    engine::Runtime runtime;
    engine::Application::Get().streamingAssetsPath = scratch;
    LauncherConfigLoader::ResetInstance();
    GameNoticeInfo::NoticeConfig::ResetInstance();
    LauncherConfigLoader& loader = LauncherConfigLoader::Instance();
    loader.readBuiltInArchive = true;
    loader.fileServerUrl = "https://config.invalid/";
    Host* host = engine::SceneObject::Create("Fuzz")->Add<Host>();
    engine::RoutineHandle groups = host->StartRoutine(loader.GetGroupFiles());
    for (int frame = 0; groups.Running(); ++frame) {
        if (frame > 1000) __builtin_trap();  // the archive's files are read a frame each
        runtime.RunFrame(0.02f);
    }
    if (loader.LoadOk()) {
        const ServerListConfig& list = ServerListConfig::Instance();
        for (const std::string& version : {Client::Version, std::string("0.0.1"), std::string("x")}) {
            (void)list.IsAboveMaxVersion(version);
            (void)list.IsAtLeastMaxVersion(version);
            (void)list.IsVersionInRange(version);
        }
        (void)list.GetPatchUrl();
        (void)LauncherConfigLoader::PatchUrlFor(list.GetPatchUrl(), {"https://config.invalid/"},
                                                loader.Group()->group.value_or(""));
    }
    return 0;
}
