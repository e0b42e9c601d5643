/*
 * Turns a content folder into bundle files, a manifest, a file list and a package folder. Scan
 * finds the source bundles, AddFiles converts each one's files into records of a BundleWriter, and
 * WriteBundle puts the built bytes on disk. Pack drives these steps in order: it checks names and
 * dependencies over the whole set, fills the writers, and only then creates output. Helpers report
 * trouble by throwing Failure, which Pack turns into a failed result, so they need no error
 * returns of their own.
 */
#include "engine/assets/BundlePacker.h"

#include <algorithm>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

struct SourceFile {
    std::string path;  // on disk
    std::string name;  // below the bundle (or as listed)
};

// One bundle before packing. Scan and ReadList put its name and dependencies in lower case so that
// they compare directly, while file names keep their case. Dependencies are raw here: Pack later
// checks that they exist and drops repeats.
struct SourceBundle {
    std::string name;
    std::string origin;  // folder or list file, for messages
    std::vector<SourceFile> files;
    std::vector<std::string> dependencies;
};

// Thrown by the helpers with a complete message, usually starting with the file or bundle at
// fault, and caught in Pack.
struct Failure {
    std::string message;
};

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "/" + b;
}

// Gathers files at every depth below disk. rel grows along with the path, so each name is the tail
// of its path: "icons/a.png" for a file in the subfolder "icons". AddFiles relies on this to find
// files lying beside an image.
void CollectFolder(const std::string& disk, const std::string& rel, std::vector<SourceFile>& out) {
    for (const std::string& f : files::ListFiles(disk))
        out.push_back({disk + "/" + f, Join(rel, f)});
    for (const std::string& d : files::ListFolders(disk))
        CollectFolder(disk + "/" + d, Join(rel, d), out);
}

nlohmann::json ReadJson(const std::string& path) {
    auto text = files::ReadText(path);
    if (!text) throw Failure{path + ": cannot be read"};
    // The false argument turns off parse exceptions; bad text gives a discarded value instead,
    // which the next line reports with the path.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) throw Failure{path + ": not valid JSON"};
    return doc;
}

// A template or scene document, checked as instantiation will read it.
nlohmann::json ReadObjectTree(const std::string& path, bool scene) {
    nlohmann::json doc = ReadJson(path);
    std::string why;
    if (!ValidateTemplateDocument(doc, scene, &why)) throw Failure{path + ": " + why};
    return doc;
}

// Reads a bundle described by a text file: one file per line relative to folder, with blank lines
// and lines starting with "#" ignored. The listed files stay where they are, so Pack must count
// them as used when it looks for strays.
SourceBundle ReadList(const std::string& listPath, const std::string& folder, const std::string& name) {
    SourceBundle b{name, listPath, {}, {}};
    auto lines = files::ReadLines(listPath);
    if (!lines) throw Failure{listPath + ": cannot be read"};
    for (const std::string& raw : *lines) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("@depends ", 0) == 0) {
            // The prefix "@depends " is 9 characters long, so "@depends Common.vbdl" yields
            // "common.vbdl".
            b.dependencies.push_back(ToLowerAscii(Trim(line.substr(9))));
            continue;
        }
        auto path = files::JoinInside(folder, line);
        if (!path || !files::Exists(*path))
            throw Failure{listPath + ": lists " + line + ", which is not a file"};
        // The listed text becomes the file's name in the bundle, folders included.
        b.files.push_back({*path, line});
    }
    return b;
}

// Walks the content tree. A folder with a dot in its name is a bundle and takes everything below
// it; a folder without one only groups, and its name becomes part of the bundle names inside:
// "UI/Login.vbdl" gives "ui/login.vbdl". Files outside bundle folders are either lists or strays,
// which the caller must settle once the walk is complete.
void Scan(const std::string& disk, const std::string& rel, std::vector<SourceBundle>& bundles,
          std::string* resources, std::vector<std::string>& strays) {
    for (const std::string& d : files::ListFolders(disk)) {
        // Hidden folders must be skipped before the dot test below, which would otherwise take
        // them for bundles.
        if (d[0] == '.') continue;
        std::string path = disk + "/" + d;
        // Only a "Resources" folder at the top level, spelled exactly so, is set apart; deeper
        // ones are ordinary grouping folders.
        if (rel.empty() && d == "Resources") {
            *resources = path;
        } else if (d.find('.') != std::string::npos) {
            SourceBundle b{ToLowerAscii(Join(rel, d)), path, {}, {}};
            CollectFolder(path, "", b.files);
            // Whole names are compared, so only a bundle.json directly in the bundle folder is
            // metadata; one in a subfolder is packed like other files.
            auto meta =
                std::find_if(b.files.begin(), b.files.end(), [](auto& f) { return f.name == "bundle.json"; });
            if (meta != b.files.end()) {
                nlohmann::json doc = ReadJson(meta->path);
                if (doc.contains("dependencies")) {
                    if (!doc["dependencies"].is_array())
                        throw Failure{meta->path + ": \"dependencies\" is not a list"};
                    for (const auto& dep : doc["dependencies"]) {
                        if (!dep.is_string()) throw Failure{meta->path + ": a dependency is not a text"};
                        b.dependencies.push_back(ToLowerAscii(dep.get<std::string>()));
                    }
                }
                // Removed so that the metadata is not packed as an asset. This must come last,
                // since the erase ends the iterator whose path is used in the messages above.
                b.files.erase(meta);
            }
            bundles.push_back(std::move(b));
        } else {
            Scan(path, Join(rel, d), bundles, resources, strays);
        }
    }
    for (const std::string& f : files::ListFiles(disk)) {
        if (f[0] == '.' || f.rfind("README", 0) == 0) continue;
        if (!EndsWith(f, ".list")) {
            strays.push_back(disk + "/" + f);  // fine when a listing bundle names it
            continue;
        }
        // Dropping the 5 characters of ".list" leaves the bundle name: "UI/Common.vbdl.list" gives
        // "ui/common.vbdl".
        bundles.push_back(ReadList(disk + "/" + f, disk, ToLowerAscii(Join(rel, f.substr(0, f.size() - 5)))));
    }
}

// The name must end with the suffix; callers test that first, as a shorter name would make the
// subtraction wrap around.
std::string Stem(const std::string& name, std::string_view suffix) {
    return name.substr(0, name.size() - suffix.size());
}

// Reads one sprite's placement on its page. Absent keys keep their defaults, the rect's being the
// whole page, so an empty object describes a sprite covering the full image. where is the side
// file's path, used in messages.
SpriteShape ReadShape(const nlohmann::json& j, const Texture& page, const std::string& where) {
    SpriteShape s;
    s.rect = Rect(0, 0, static_cast<float>(page.Width()), static_cast<float>(page.Height()));
    auto floats = [&](const char* key, size_t n) {
        // An empty result stands for an absent key. A key that is present must hold exactly n
        // numbers, so the callers can index the result freely once it is not empty.
        std::vector<float> v;
        if (!j.contains(key)) return v;
        if (!j[key].is_array() || j[key].size() != n)
            throw Failure{where + ": \"" + key + "\" must be a list of " + std::to_string(n) + " numbers"};
        for (const auto& x : j[key]) {
            if (!x.is_number()) throw Failure{where + ": \"" + key + "\" must hold numbers"};
            v.push_back(x.get<float>());
        }
        return v;
    };
    if (auto r = floats("rect", 4); !r.empty()) s.rect = Rect(r[0], r[1], r[2], r[3]);
    if (auto p = floats("pivot", 2); !p.empty()) s.pivot = Vector2(p[0], p[1]);
    if (auto b = floats("border", 4); !b.empty()) s.border = Vector4(b[0], b[1], b[2], b[3]);
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number()) throw Failure{where + ": \"pixelsPerUnit\" must be a number"};
        s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    // The rect must have a positive size and lie within the page, edges included. On a page 64
    // wide, a rect starting at x 32 may be 32 wide, but not 40, as it would end at 72.
    if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0 ||
        s.rect.xMax() > page.Width() || s.rect.yMax() > page.Height())
        throw Failure{where + ": the sprite's rect lies outside its page"};
    return s;
}

// Adds a bundle's files to the writer; returns the assets' fingerprint.
std::string AddFiles(const SourceBundle& b, BundleWriter& w, bool& scenes, int& assets) {
    std::vector<SourceFile> files = b.files;
    // Sorting by name keeps the order of records, and with it the fingerprint, independent of the
    // order in which files were collected.
    std::sort(files.begin(), files.end(), [](auto& x, auto& y) { return x.name < y.name; });
    // All names are gathered before the loop so that an image and its side file can look each
    // other up, whichever comes first.
    std::set<std::string> names;
    for (const auto& f : files)
        names.insert(f.name);
    std::string digests;
    int sceneCount = 0, otherCount = 0;
    for (const SourceFile& f : files) {
        auto bytes = files::ReadBytes(f.path);
        if (!bytes) throw Failure{f.path + ": cannot be read"};
        // Taken before any branch, so side files count too: editing only an atlas description
        // still changes the bundle's fingerprint.
        digests += Md5Hex(*bytes);
        const std::string& n = f.name;
        auto kindOf = [&](std::string_view suffix) { return EndsWith(n, suffix); };
        // A side file alone makes no asset. It is left out of the counts and only checked for its
        // image here; its content is read when the loop reaches the PNG.
        if (kindOf(".atlas.json") || kindOf(".sprite.json")) {
            std::string stem = Stem(n, kindOf(".atlas.json") ? ".atlas.json" : ".sprite.json");
            if (!names.count(stem + ".png"))
                throw Failure{f.path + ": has no image " + stem + ".png beside it"};
            continue;  // read with its image
        }
        // Counts across calls: Pack passes the same total for every bundle and for the built-in
        // resources.
        ++assets;
        if (kindOf(".scene.json")) {
            ++sceneCount;
            w.AddJson(AssetKind::Scene, Stem(n, ".scene.json"), ReadObjectTree(f.path, true));
            continue;
        }
        ++otherCount;
        if (kindOf(".template.json")) {
            w.AddJson(AssetKind::Template, Stem(n, ".template.json"), ReadObjectTree(f.path, false));
        } else if (kindOf(".config.json")) {
            w.AddJson(AssetKind::Config, Stem(n, ".config.json"), ReadJson(f.path));
        } else if (kindOf(".mat.json")) {
            nlohmann::json m = ReadJson(f.path);
            if (!m.is_object() || !m.contains("shader") || !m["shader"].is_string())
                throw Failure{f.path + ": a material needs a \"shader\" name"};
            w.AddMaterial(Stem(n, ".mat.json"), m["shader"].get<std::string>(),
                          m.value("properties", nlohmann::json::object()));
        } else if (kindOf(".audio.json")) {
            nlohmann::json a = ReadJson(f.path);
            if (!a.is_object() || !a.contains("length") || !a["length"].is_number() ||
                !a.contains("channels") || !a["channels"].is_number_integer() || !a.contains("frequency") ||
                !a["frequency"].is_number_integer())
                throw Failure{f.path + ": a sound clip needs \"length\", \"channels\" and \"frequency\""};
            // Samples are optional; without them the clip is added with its length, channels and
            // frequency and an empty sample list.
            std::vector<float> samples;
            if (a.contains("samples")) {
                if (!a["samples"].is_array())
                    throw Failure{f.path + ": \"samples\" must be a list of numbers"};
                for (const auto& s : a["samples"]) {
                    if (!s.is_number()) throw Failure{f.path + ": \"samples\" must be a list of numbers"};
                    samples.push_back(s.get<float>());
                }
            }
            w.AddAudio(Stem(n, ".audio.json"), a["length"].get<float>(), a["channels"].get<int>(),
                       a["frequency"].get<int>(), samples);
        } else if (kindOf(".png")) {
            std::string stem = Stem(n, ".png");
            std::string why;
            // Decoded to prove that the image is readable and to give ReadShape the page size. The
            // writer receives the original PNG bytes, not the decoded page.
            auto page = Texture::FromPng(stem, *bytes, &why);
            if (!page) throw Failure{f.path + ": " + why};
            // The texture goes in first because the atlas or sprite record added below refers to
            // it by this index.
            size_t at = w.AddTexture(stem, *bytes);
            // Cutting the name off the path leaves the folder that names are relative to. For the
            // name "icons/a.png" the stem is "icons/a", so the side path becomes that folder plus
            // "icons/a.atlas.json".
            std::string dir = f.path.substr(0, f.path.size() - n.size());
            // An atlas description takes precedence over a single sprite one; an image with
            // neither is added as a plain texture.
            if (names.count(stem + ".atlas.json")) {
                std::string side = dir + stem + ".atlas.json";
                nlohmann::json doc = ReadJson(side);
                if (!doc.contains("sprites") || !doc["sprites"].is_array())
                    throw Failure{side + ": an atlas needs a \"sprites\" list"};
                std::vector<std::pair<std::string, SpriteShape>> sprites;
                for (const auto& s : doc["sprites"]) {
                    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                        throw Failure{side + ": every sprite needs a \"name\""};
                    sprites.emplace_back(s["name"].get<std::string>(), ReadShape(s, *page, side));
                }
                w.AddAtlas(stem, at, sprites);
            } else if (names.count(stem + ".sprite.json")) {
                std::string side = dir + stem + ".sprite.json";
                w.AddSprite(stem, at, ReadShape(ReadJson(side), *page, side));
            }
        } else {
            // Everything not matched above, including a .json file without one of the known double
            // suffixes, is stored as text under its full name. The bytes can be moved because the
            // digest has already been taken.
            w.AddText(n, std::move(*bytes));
        }
    }
    // Checked after the loop, when both counts are complete. An empty bundle passes and counts as
    // one without scenes.
    if (sceneCount && otherCount) throw Failure{b.origin + ": a bundle of scenes can hold scenes only"};
    scenes = sceneCount > 0;
    // The fingerprint is a digest of digests: three files give a text of 96 hex characters, which
    // is hashed once more. It depends on the sources alone, not on the bundle layout.
    return Md5Hex(digests);
}

// Builds a writer's bytes and stores them under folder. The result carries two hashes: assetsMD5,
// handed in and derived from the sources, and MD5, taken from the very bytes written.
PackedBundle WriteBundle(const std::string& folder, const std::string& name, const BundleWriter& w,
                         const std::string& assetsMD5) {
    std::string why;
    auto bytes = w.Build(&why);
    if (!bytes) throw Failure{name + ": the bundle cannot be built (" + why + ")"};
    auto path = files::JoinInside(folder, name);
    if (!path) throw Failure{name + ": not a usable bundle name"};
    // A bundle name may hold folders, as in "ui/login.vbdl", so the part before the last slash is
    // created first.
    auto slash = path->rfind('/');
    if (!files::CreateFolders(path->substr(0, slash)) || !files::WriteAtomic(*path, *bytes))
        throw Failure{*path + ": cannot be written"};
    return {name, static_cast<int64_t>(bytes->size()), assetsMD5, Md5Hex(*bytes)};
}

}  // namespace

PackResult BundlePacker::Pack(const PackOptions& options) {
    PackResult result;
    try {
        if (!files::FolderExists(options.source)) throw Failure{options.source + ": no such content folder"};
        if (options.output.empty()) throw Failure{"no output folder given"};
        // The platform names both a folder in the output and the manifest bundle inside it, so it
        // must be a single path part.
        if (options.platform.empty() || options.platform.find('/') != std::string::npos)
            throw Failure{"\"" + options.platform + "\" is not a platform folder name"};

        std::vector<SourceBundle> sources;
        std::string resources;
        std::vector<std::string> strays;
        Scan(options.source, "", sources, &resources, strays);
        // Strays can be judged only now, because a list read later in the scan may name a file met
        // earlier. Paths are compared as text.
        std::set<std::string> listed;
        for (const auto& b : sources)
            for (const auto& f : b.files)
                listed.insert(f.path);
        for (const std::string& s : strays)
            if (!listed.count(s))
                throw Failure{s +
                              ": not inside a bundle (a bundle is a folder whose name has an extension, or a "
                              ".list file)"};
        // Sorting brings equal names together, so comparing neighbours finds every duplicate.
        // Folders "UI.x" and "Ui.x" clash, as both became "ui.x".
        std::sort(sources.begin(), sources.end(), [](auto& a, auto& b) { return a.name < b.name; });
        for (size_t i = 1; i < sources.size(); ++i)
            if (sources[i].name == sources[i - 1].name)
                throw Failure{sources[i].origin + ": a second bundle named " + sources[i].name};
        // The pointers lead into sources, which must not be resized or sorted again from here on.
        std::map<std::string, const SourceBundle*> byName;
        for (const auto& b : sources) {
            // The manifest bundle is written to the same folder under the platform's name. Bundle
            // names are in lower case already, so the platform is lowered for the comparison.
            if (b.name == ToLowerAscii(options.platform))
                throw Failure{b.origin + ": the name " + b.name + " is the manifest bundle's"};
            byName[b.name] = &b;
        }

        // Build everything in memory first, so a bad source writes nothing.
        std::vector<std::pair<BundleWriter, std::string>> built;  // writer, assetsMD5
        // Filled in step with built, so index i means the same bundle in both; the writing loop
        // depends on that.
        std::vector<BundleManifest::Entry> entries;
        for (const SourceBundle& b : sources) {
            BundleWriter w(b.name);
            bool scenes = false;
            std::string fingerprint = AddFiles(b, w, scenes, result.assets);
            w.SetSceneBundle(scenes);
            BundleManifest::Entry e{b.name, {}, {}, fingerprint};
            // Each dependency must be a bundle of this content. A bundle naming itself and
            // repeated names are dropped, and the order of first mention is kept.
            for (const std::string& dep : b.dependencies) {
                if (!byName.count(dep))
                    throw Failure{b.origin + ": depends on " + dep + ", which is not in the content"};
                if (dep != b.name &&
                    std::find(e.dependencies.begin(), e.dependencies.end(), dep) == e.dependencies.end())
                    e.dependencies.push_back(dep);
            }
            entries.push_back(std::move(e));
            built.emplace_back(std::move(w), fingerprint);
        }
        // Direct lists are copied into a map by name so that the walk below can look up any
        // bundle's dependencies while it fills the entries.
        std::map<std::string, std::vector<std::string>> direct;
        for (const auto& e : entries)
            direct[e.name] = e.dependencies;
        for (auto& e : entries) {
            // Breadth-first walk. With a needing b and c, b needing d, and c needing a and d, the
            // queue yields b, c, d. The second d is skipped, and a is skipped because seen starts
            // with the bundle's own name; this also makes circular dependencies end.
            std::deque<std::string> queue(e.dependencies.begin(), e.dependencies.end());
            std::set<std::string> seen{e.name};
            while (!queue.empty()) {
                std::string next = queue.front();
                queue.pop_front();
                if (!seen.insert(next).second) continue;
                e.allDependencies.push_back(next);
                for (const auto& d : direct[next])
                    queue.push_back(d);
            }
        }
        // The manifest sorts its own copy, so entries keeps the order that matches built.
        BundleManifest manifest(entries);
        BundleWriter manifestWriter(options.platform);
        manifestWriter.AddManifest(manifest);
        // The built-in resources get a writer of their own and are absent from sources, so neither
        // the manifest nor the file list mentions them and no bundle can depend on them through
        // byName.
        std::optional<BundleWriter> resourcesWriter;
        if (!resources.empty()) {
            SourceBundle r{"resources", resources, {}, {}};
            CollectFolder(resources, "", r.files);
            resourcesWriter.emplace("resources");
            bool scenes = false;
            AddFiles(r, *resourcesWriter, scenes, result.assets);
        }

        // Two trees are produced: the server folder, written first, and the package's platform
        // folder, filled by copying from it.
        const std::string server = options.output + "/server/" + options.platform;
        const std::string package = options.output + "/package";
        const std::string builtIn = package + "/assets/" + options.platform;
        if (!files::CreateFolders(server) || !files::CreateFolders(builtIn))
            throw Failure{options.output + ": the output folders cannot be made"};
        for (size_t i = 0; i < built.size(); ++i)
            result.bundles.push_back(WriteBundle(server, entries[i].name, built[i].first, built[i].second));
        // The double hash follows AddFiles' rule for a bundle with a single file: the digest of
        // that one file's digest, with the manifest's JSON text as the file.
        result.bundles.push_back(
            WriteBundle(server, options.platform, manifestWriter, Md5Hex(Md5Hex(manifest.ToJson().dump()))));
        // Moves the manifest bundle to its place by name, so the file list has one stable order.
        // From here on, indices no longer match entries.
        std::sort(result.bundles.begin(), result.bundles.end(),
                  [](auto& a, auto& b) { return a.name < b.name; });

        // The ordered JSON type keeps keys in the order of insertion, so the text follows the
        // sorted bundles.
        nlohmann::ordered_json list = nlohmann::ordered_json::object();
        for (const PackedBundle& b : result.bundles)
            list[b.name] = {{"name", b.name}, {"size", b.size}, {"assetsMD5", b.assetsMD5}, {"MD5", b.MD5}};
        const std::string listText = list.dump(1);
        // The .md5 file holds the hash of exactly this text, so both must come from the same dump;
        // another indentation would give another hash.
        if (!files::WriteAtomic(server + "/FileList.json", listText) ||
            !files::WriteAtomic(server + "/FileList.json.md5", Md5Hex(listText)))
            throw Failure{server + ": the file list cannot be written"};

        // The package carries the same platform folder, and the built-in resources.
        for (const PackedBundle& b : result.bundles) {
            // Names with folders need their parent made here too, since only the platform folder
            // itself exists so far.
            auto to = *files::JoinInside(builtIn, b.name);
            if (!files::CreateFolders(to.substr(0, to.rfind('/'))) || !files::Copy(server + "/" + b.name, to))
                throw Failure{to + ": cannot be written"};
        }
        for (const char* f : {"FileList.json", "FileList.json.md5"})
            if (!files::Copy(server + "/" + f, builtIn + "/" + f))
                throw Failure{builtIn + "/" + f + ": cannot be written"};
        // Goes to the root of the package under the name that BuiltInResources opens. It is not
        // added to result.bundles, though its assets are in the total.
        if (resourcesWriter) {
            std::string why;
            auto bytes = resourcesWriter->Build(&why);
            if (!bytes || !files::WriteAtomic(package + "/" + BuiltInResources::kFileName, *bytes))
                throw Failure{package + "/" + BuiltInResources::kFileName + ": cannot be written " + why};
        }
        result.ok = true;
    } catch (const Failure& f) {
        result.ok = false;
        result.error = f.message;
        // A failed result lists no bundles, even if some were written before the failure; files
        // already on disk are left there.
        result.bundles.clear();
    }
    return result;
}

}  // namespace engine
