// bundlepack: builds the bundles, the manifest bundle, the file lists and the built-in package
// from a content folder (the rules are in docs/bundle-format.md, "The content folder").
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boot/ClientBoot.h"
#include "config/localisation/LanguageService.h"
#include "engine/base/Log.h"
#include "tools/bundlepack/ScriptCheck.h"
#include "tools/bundlepack/ShippingCheck.h"
#include "tools/packer/BundlePacker.h"

namespace {

// Printed with kHelp on standard output for --help, and alone on standard error for bad arguments,
// so a new option in main's loop needs a mention here too.
constexpr const char* kUsage =
    "usage: bundlepack <content folder> <output folder> [--platform NAME] [--xor-key N] [--map-names]\n"
    "                  [--signing-key FILE]\n"
    "       bundlepack --sign-launcher <output folder> --signing-key FILE\n";

// A raw string, printed as it stands from its leading line break on. A closing parenthesis
// directly followed by a double quote ends it, so the text must not contain that pair. The
// defaults it quotes are not set in main, which leaves the PackOptions fields alone when an option
// is absent; a default changed there has to be changed here.
constexpr const char* kHelp = R"(
Packs a content folder into a resource server folder and a built-in package.

The content folder:
  <name.ext>/...        a folder whose name has an extension is a bundle, named by its path
                        below the content folder in lower case ("ui/login.vbdl"); a name
                        "<base>.<variant>" is a variant of base ("ui/login.vbdl.cn")
  <folder>/...          a folder without an extension only groups bundles
  <name.ext>.list       a listing bundle: one file per line, relative to the list's folder;
                        "#" starts a comment, "@depends <bundle>" declares a dependency
  bundle.json           in a bundle folder: {"dependencies": ["common.vbdl", ...]}
  Resources/...         the built-in resources, packed into the package's resources.bundle
  Launcher/...          the launcher configuration, copied to the configuration server's folder
  BuiltIn/...           files the package ships in a zip part, unpacked by the client at first start
  Scenes/<name>.scene.json  the scenes the package itself ships (opened before any bundle)
  README*               at the top and in grouping folders: not packed

Inside a bundle an asset is named by its path below the bundle folder; the suffix decides its
kind and is dropped from the name: .template.json, .scene.json (a bundle of scenes holds scenes
only), .config.json, .mat.json, .audio.json, .png (with <stem>.atlas.json an atlas and its
sprites, with <stem>.sprite.json one sprite). Any other file is a text asset under its full name
("Main.lua.bytes"). Templates and scenes are checked against the client's own component types,
scripts (.lua.bytes, .lua) must compile, and string tables (the .json.bytes files of the bundle
lua_config_string.vbdl) are read as the client reads them; no file may be larger than the client
reads (docs/bundle-format.md, "Limits"). Asset names ignore case, so two of one kind may not
differ in case only. Symbolic links must stay inside the content folder.
Hidden files, backups ("*~") and system files (.DS_Store, Thumbs.db) are skipped.

The output folder:
  server/<platform>/                 the bundles, the manifest bundle <platform>, FileList.json,
                                     FileList.json.md5 and, when signed, FileList.json.sig
  server/launcher/                   the launcher configuration (when the content has Launcher/)
                                     and, when signed, a signature <file>.sig beside each file
  package/assets/<platform>/         the same files, built into the package, and builtin_0.zip
                                     with zipinfo.txt (when the content has BuiltIn/) and, when
                                     signed, the public key FileListKey.pem
  package/resources.bundle           the built-in resources (when the content has Resources/)
  package/scenes/<name>.json         the package's own scenes (when the content has Scenes/)
Each pack replaces these, so nothing of an earlier pack remains. The output folder may not lie
inside the content folder.

Options:
  --platform NAME       the platform folder and manifest bundle name (default: Android)
  --xor-key N           the package's bundle files obscured: each byte XORed with the low 8
                        bits of N (the client's XORKey setting; default 0, plain)
  --map-names           the package's bundle files stored under names of no meaning, listed in
                        package/assets/<platform>/ABDESNameDict.json (bundle name to file name;
                        the client maps names when its DESKey setting is not empty)
  --signing-key FILE    sign the file list and the launcher files with the Ed25519 private key
                        in FILE (PEM, as "openssl genpkey -algorithm ed25519" writes it; keep it
                        outside the content): FileList.json.sig beside the list, naming the
                        content's client version, <file>.sig beside each launcher file, and the
                        public key in the package, whose client then takes only what the key
                        signed and no list older than the one it has (docs/shipping-content.md)
  --sign-launcher OUT   sign the launcher files of the output folder OUT again with the key of
                        --signing-key, after one of them was changed; nothing else is written
  -h, --help            this text

Warnings ("bundlepack: warning: ..."): bundles changed since the last pack in the output folder
but the client version (lua/lua_config_client.bndl/client.json.bytes) did not, so clients that
have the last pack keep their bundles; or the version is above a server list's version_max
(docs/shipping-content.md). The pack is written all the same.

Exit status: 0 when packed, 1 when the content is refused (nothing is written), 2 for bad
arguments.
)";

}  // namespace

// Works in one of two modes once the arguments are read. With --sign-launcher it signs the
// launcher files of an existing output folder and returns; otherwise it installs the text check,
// reads the old file list, packs, and prints notes, warnings and a summary in that order.
int main(int argc, char** argv) {
    // As the client does: local time from the zone file named once, before any thread starts.
    if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
    engine::PackOptions options;
    std::string signLauncher;
    // Counts the folders given: the first becomes the source, the second the output. -1 marks a
    // bad argument, and since both modes below test for an exact count, it leads to the usage text
    // whatever else was parsed.
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Answered as soon as it is met, so later arguments are not looked at; a bad argument
        // before it has already left the loop and ends with status 2.
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        }
        // An option with a value matches only when another argument follows, so a trailing
        // "--platform" drops through to the last branch as an error. The value is taken as it
        // stands, dash included, which is what lets "--xor-key -1" through.
        if (arg == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
        } else if (arg == "--xor-key" && i + 1 < argc) {
            char* end = nullptr;
            // Base 0 lets the prefix choose the notation: "31", "0x1F" and "037" all give 31.
            long key = std::strtol(argv[++i], &end, 0);
            // strtol stops at the first character it cannot use, so "12ab" leaves end at "a" and
            // is refused rather than read as 12. The range is tested before the cast below narrows
            // the number: with a 64-bit long, 4294967297 would otherwise become 1.
            if (!end || *end || key < INT32_MIN || key > INT32_MAX) {
                positional = -1;
                break;
            }
            options.xorKey = static_cast<int32_t>(key);
        } else if (arg == "--map-names") {
            options.mapNames = true;
        } else if (arg == "--signing-key" && i + 1 < argc) {
            options.signingKey = argv[++i];
        } else if (arg == "--sign-launcher" && i + 1 < argc) {
            signLauncher = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && positional < 2) {
            (positional++ == 0 ? options.source : options.output) = arg;
        } else {
            // Reached by an unknown option, an option without its value, an empty argument or a
            // third folder.
            positional = -1;
            break;
        }
    }
    // Signing again needs the key and no folders. When either condition fails, control falls to
    // the next test, where a set signLauncher alone brings the usage text, so "--sign-launcher
    // OUT" beside two folders does not turn into a pack.
    if (!signLauncher.empty() && positional == 0 && !options.signingKey.empty()) {
        const engine::PackResult resigned =
            engine::BundlePacker::SignLauncherFiles(signLauncher, options.signingKey);
        for (const std::string& note : resigned.notes)
            std::printf("bundlepack: %s\n", note.c_str());
        if (!resigned.ok) {
            std::fprintf(stderr, "bundlepack: %s\n", resigned.error.c_str());
            return 1;
        }
        return 0;
    }
    if (positional != 2 || !signLauncher.empty()) {
        std::fprintf(stderr, "%s(bundlepack --help tells more)\n", kUsage);
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    // Templates and scenes are checked against the component types of the client itself, the
    // engine's and every library's, as the running client registers them; a type none of them
    // knows is a misspelt one. Curves, clips and controllers are checked with the animation
    // module's parsers, which the same registration installs.
    boot::RegisterComponentTypes();
    options.everyComponentTypeKnown = true;
    // Scripts must compile, and string tables read as the client's text service reads them: what
    // the client would refuse is refused here, before it ships.
    options.checkText = [](std::string_view bundle, std::string_view asset,
                           std::string_view bytes) -> std::string {
        // The hook returns an empty text for an asset that passes, else the reason it is refused.
        // Scripts are tested first and in any bundle, so one inside the string bundle is compiled,
        // not read as a table.
        if (bundlepack::IsScript(asset)) {
            // "Main.lua.bytes" loses the 6 characters of ".bytes" and gives the chunk name
            // "Main.lua"; an asset already named "Main.lua" keeps its name.
            const std::string chunk(asset.ends_with(".bytes") ? asset.substr(0, asset.size() - 6) : asset);
            const std::string why = bundlepack::ScriptCompileError(bytes, chunk);
            return why.empty() ? std::string() : "the script does not compile: " + why;
        }
        // The prefix test also takes in variants such as "lua_config_string.vbdl.cn". Text assets
        // that are neither scripts nor string tables pass here unread.
        if (!bundle.starts_with("lua_config_string.vbdl") || !asset.ends_with(".json.bytes")) return {};
        LanguageService::Texts texts;
        // Has to exist before ReadTable runs, as it collects what is logged meanwhile for the
        // reason built below.
        engine::LogCapture reader;
        std::optional<LanguageService::TableFault> fault = LanguageService::ReadTable(bytes, texts);
        if (!fault) return {};
        std::string why = "not a string table the client can read: " + fault->why;
        if (!fault->idText.empty()) why += " (id " + fault->idText + ")";
        // Info lines are left out. A fault "bad text" with id 12 and one logged warning "row 3"
        // gives a reason ending in "bad text (id 12); row 3".
        for (const auto& line : reader.Entries())
            if (line.level != engine::LogLevel::Info) why += "; " + line.text;
        return why;
    };
    // Has to be built before Pack: the constructor reads the old FileList.json. Built afterwards
    // it would find the new list, each bundle would match its own MD5, and the warning about
    // changed bundles could not appear.
    const bundlepack::ShippingCheck shipping(options.output, options.platform);
    engine::PackResult result = engine::BundlePacker::Pack(options);
    // Printed before the result is tested, so notes appear for a refused pack too.
    for (const std::string& note : result.notes)
        std::printf("bundlepack: %s\n", note.c_str());
    if (!result.ok) {
        std::fprintf(stderr, "bundlepack: %s\n", result.error.c_str());
        return 1;
    }
    // Warnings leave the exit status at 0, so a calling script has to read the output to notice
    // them.
    for (const std::string& warning : shipping.Warnings(options.source, result))
        std::printf("bundlepack: warning: %s\n", warning.c_str());
    std::printf("bundlepack: %zu bundles, %d assets -> %s\n", result.bundles.size(), result.assets,
                options.output.c_str());
    return 0;
}
