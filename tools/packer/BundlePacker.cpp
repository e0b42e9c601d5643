/*
 * Turns a content folder into the files that a game server and the client's package carry, and
 * signs them on request. Scan sorts the folder into bundles and a few special top folders;
 * AddFiles checks source files by suffix and hands them to a BundleWriter; the results gather by
 * path in a PackOutput, which WriteOutput puts in a staging folder and then moves into place.
 * Bundles are read before references are checked, because references can add dependencies that the
 * manifest must hold. Problems are thrown as Failure and end in the result of Pack or
 * SignLauncherFiles.
 */
#include "tools/packer/BundlePacker.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AudioFile.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentLimits.h"
#include "engine/assets/Material.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/io/ByteXor.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/io/Md5.h"
#include "engine/io/SignedFile.h"
#include "engine/io/ZipWriter.h"
#include "engine/render/Shader.h"
#include "engine/text/StringUtil.h"
#include "tools/packer/ModelFile.h"
#include "tools/packer/NavMeshBaker.h"
#include "tools/packer/PackReferences.h"

namespace engine {
namespace {

struct SourceFile {
    std::string path;  // on disk
    std::string name;  // below the bundle (or as listed)
};

// A bundle before it is built. Scan and ReadList store its name and dependencies in lower case, so
// that the two can be compared directly. The built-in resources pass through this type too, under
// the name that references use.
struct SourceBundle {
    std::string name;
    std::string origin;  // folder or list file, for messages
    std::vector<SourceFile> files;
    std::vector<std::string> dependencies;
};

// Thrown with a message for the user from any depth of the helpers; Pack and SignLauncherFiles
// catch it and put the message in their result. A message starts with the path or name at fault
// where there is one.
struct Failure {
    std::string message;
};

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// An empty a stands for the top of the content or of a bundle; without the test, names there would
// start with a slash.
std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "/" + b;
}

namespace fs = std::filesystem;

// Files that editors and systems leave beside content: never packed.
bool IsLitter(const std::string& name) {
    return name[0] == '.' || name.back() == '~' || name == "Thumbs.db" || name == "desktop.ini" ||
           (name.size() > 1 && name.front() == '#' && name.back() == '#');
}

bool Inside(const fs::path& root, const fs::path& path) {
    // Compares whole path components, so /content2 does not count as inside /content, which a text
    // prefix test would allow. A path equal to root counts as inside. Both paths must be resolved
    // beforehand, since a ".." is compared like any other name.
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

// Walks the content folder. Symbolic links are followed only while they stay inside it (and a
// folder link must not lead back to a folder it lies in); editor and system files are skipped
// with a note.
class SourceTree {
  public:
    // The notes are kept by reference and List adds to them, so they must outlive the tree. An
    // error of canonical is dropped here; CheckOptions has to make sure first that the folder
    // exists.
    SourceTree(const std::string& root, std::vector<std::string>& notes) : notes_(notes) {
        std::error_code ec;
        root_ = fs::canonical(root, ec);
    }

    struct Listing {
        std::vector<std::string> files, folders;  // names, sorted
    };

    Listing List(const std::string& folder) const {
        Listing out;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            const std::string name = e.path().filename().string();
            const std::string path = folder + "/" + name;
            std::error_code typeEc;
            // is_directory looks through a symbolic link, so a linked folder is walked like a real
            // one once CheckLink has accepted it. Litter is skipped before that: a hidden link
            // does not reach CheckLink, even one that leads nowhere.
            const bool isFolder = e.is_directory(typeEc);
            if (IsLitter(name)) {
                notes_.push_back(path + ": skipped (a hidden, system or editor file)");
                continue;
            }
            if (e.is_symlink(typeEc)) CheckLink(path, isFolder);
            if (isFolder)
                out.folders.push_back(name);
            else if (e.is_regular_file(typeEc))
                out.files.push_back(name);
        }
        // When the folder cannot be opened the iterator starts at its end and the loop does
        // nothing; without this test such a folder would look empty.
        if (ec) throw Failure{folder + ": cannot be listed (" + ec.message() + ")"};
        std::sort(out.files.begin(), out.files.end());
        std::sort(out.folders.begin(), out.folders.end());
        return out;
    }

    // A file named by a listing bundle must lie in the content folder once links are resolved.
    void CheckListed(const std::string& list, const std::string& path) const {
        std::error_code ec;
        fs::path target = fs::canonical(path, ec);
        if (ec || !Inside(root_, target))
            throw Failure{list + ": lists " + path + ", which leads outside the content folder"};
    }

    const fs::path& Root() const { return root_; }

  private:
    void CheckLink(const std::string& path, bool isFolder) const {
        std::error_code ec;
        fs::path target = fs::canonical(path, ec);
        if (ec) throw Failure{path + ": a symbolic link to nothing"};
        if (!Inside(root_, target))
            throw Failure{path + ": a symbolic link to " + target.string() + ", outside the content folder"};
        // Here the target is the outer folder: the link is refused when its target holds the
        // folder the link lies in. A link content/a/b/up to content/a is one, since the walk would
        // enter a again through it.
        if (isFolder && Inside(target, fs::canonical(fs::path(path).parent_path(), ec)))
            throw Failure{path + ": a symbolic link to a folder it lies in"};
    }

    fs::path root_;
    std::vector<std::string>& notes_;
};

// disk is where the folder lies and rel is the same folder as seen from the first call; both grow
// together, so the names stay relative to the folder the walk began with. A folder's own files
// come before those of its subfolders.
void CollectFolder(const SourceTree& tree, const std::string& disk, const std::string& rel,
                   std::vector<SourceFile>& out) {
    SourceTree::Listing here = tree.List(disk);
    for (const std::string& f : here.files)
        out.push_back({disk + "/" + f, Join(rel, f)});
    for (const std::string& d : here.folders)
        CollectFolder(tree, disk + "/" + d, Join(rel, d), out);
}

// A file larger than the client reads is refused before it is read.
void RefuseLarger(const std::string& path, uint64_t limit, const char* what) {
    const std::optional<int64_t> size = files::Size(path);
    if (size && static_cast<uint64_t>(*size) > limit)
        throw Failure{path + ": " + content_limits::TooLarge(static_cast<uint64_t>(*size), limit, what)};
}

nlohmann::json ReadJson(const std::string& path) {
    auto text = files::ReadText(path);
    if (!text) throw Failure{path + ": cannot be read"};
    std::string error;
    nlohmann::json doc = ParseJsonText(*text, &error);
    if (doc.is_discarded()) throw Failure{path + ": not valid JSON (" + error + ")"};
    return doc;
}

// A listing file gives one path per line, relative to its own folder. Blank lines and lines
// starting with # are skipped, and a line "@depends name" declares a dependency; the 9 characters
// cut off there are that word with its blank. Nothing stops two bundles from listing the same
// file, which is then packed in both.
SourceBundle ReadList(const SourceTree& tree, const std::string& listPath, const std::string& folder,
                      const std::string& name) {
    SourceBundle b{name, listPath, {}, {}};
    auto lines = files::ReadLines(listPath);
    if (!lines) throw Failure{listPath + ": cannot be read"};
    for (const std::string& raw : *lines) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("@depends ", 0) == 0) {
            b.dependencies.push_back(ToLowerAscii(Trim(line.substr(9))));
            continue;
        }
        auto path = files::JoinInside(folder, line);
        if (!path || !files::Exists(*path))
            throw Failure{listPath + ": lists " + line + ", which is not a file"};
        tree.CheckListed(listPath, *path);
        b.files.push_back({*path, line});
    }
    return b;
}

// The folders at the top of the content that are no bundles: the built-in resources, the launcher
// configuration for the configuration server, and the files the package ships zipped.
struct TopFolders {
    std::string resources;
    std::string launcher;
    std::string builtIn;
    std::string scenes;
};

// Sorts a folder's children by name: the special names count just at the top, a folder with a dot
// in its name is a bundle with everything below it, and other folders are searched in turn. Thus
// ui/Login.ab becomes the bundle ui/login.ab, to which ui adds no more than the prefix. Files that
// no rule claims go to strays for ReadContentFolder to judge.
void Scan(const SourceTree& tree, const std::string& disk, const std::string& rel,
          std::vector<SourceBundle>& bundles, TopFolders* top, std::vector<std::string>& strays) {
    SourceTree::Listing here = tree.List(disk);
    for (const std::string& d : here.folders) {
        std::string path = disk + "/" + d;
        if (rel.empty() && d == "Resources") {
            top->resources = path;
        } else if (rel.empty() && d == "Launcher") {
            top->launcher = path;
        } else if (rel.empty() && d == "BuiltIn") {
            top->builtIn = path;
        } else if (rel.empty() && d == "Scenes") {
            top->scenes = path;
        } else if (d.find('.') != std::string::npos) {
            SourceBundle b{ToLowerAscii(Join(rel, d)), path, {}, {}};
            CollectFolder(tree, path, "", b.files);
            // bundle.json describes the bundle and is no content, so it is taken out of files and
            // is neither packed nor fingerprinted. The match is on the name below the bundle, so
            // one in a subfolder is an ordinary file. The erase comes last because meta points
            // into files and its path is used in the messages.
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
                b.files.erase(meta);
            }
            bundles.push_back(std::move(b));
        } else {
            Scan(tree, path, Join(rel, d), bundles, top, strays);
        }
    }
    for (const std::string& f : here.files) {
        if (f.rfind("README", 0) == 0) continue;
        if (!EndsWith(f, ".list")) {
            strays.push_back(disk + "/" + f);  // fine when a listing bundle names it
            continue;
        }
        // The 5 characters cut off are ".list": ui/common.ab.list becomes the bundle ui/common.ab,
        // whose files are looked up from ui.
        bundles.push_back(
            ReadList(tree, disk + "/" + f, disk, ToLowerAscii(Join(rel, f.substr(0, f.size() - 5)))));
    }
}

// The name must end in suffix, which callers test first; with a shorter name the subtraction would
// wrap.
std::string Stem(const std::string& name, std::string_view suffix) {
    return name.substr(0, name.size() - suffix.size());
}

// A sprite without a rect covers the whole page; pivot, border and pixelsPerUnit keep
// SpriteShape's defaults when absent.
SpriteShape ReadShape(const nlohmann::json& j, const Texture& page, const std::string& where) {
    SpriteShape s;
    s.rect = Rect(0, 0, static_cast<float>(page.Width()), static_cast<float>(page.Height()));
    // An empty result means that the key is absent, since a list of the wrong length is refused
    // and n is not 0 in these calls; the lines below rely on that.
    auto floats = [&](const char* key, size_t n) {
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
    // On a page 256 wide, a rect with x 200 and width 64 ends at 264 and is refused; one that ends
    // at exactly 256 is allowed.
    if (s.rect.x < 0 || s.rect.y < 0 || s.rect.width <= 0 || s.rect.height <= 0 ||
        s.rect.xMax() > page.Width() || s.rect.yMax() > page.Height())
        throw Failure{where + ": the sprite's rect lies outside its page"};
    return s;
}

// Asset names are looked up without regard to ASCII case, so two records of one kind whose names
// differ only in case would leave one of them unreachable.
class NameClaims {
  public:
    // The kind is part of the key, so a texture and a sprite may both be called icon, while the
    // sprites Icon and icon clash. The stored text names the first claimant, for the message about
    // the second. AddFiles makes a fresh set on each call, so equal names in two bundles pass.
    void Claim(AssetKind kind, const std::string& name, const std::string& origin) {
        auto [it, fresh] =
            claims_.emplace(std::make_pair(kind, ToLowerAscii(name)), origin + " (" + name + ")");
        if (!fresh)
            throw Failure{origin + ": the " + AssetKindName(kind) + " name " + name + " is taken by " +
                          it->second + " (asset names ignore case)"};
    }

  private:
    std::map<std::pair<AssetKind, std::string>, std::string> claims_;
};

// A template or scene document, read by the engine's own parser, so that the packer refuses
// what the client would refuse.
// A template or scene document, checked as instantiation will read it: its form with the engine's
// own parser, then every component against the types registered when the packer runs.
nlohmann::json ReadObjectTree(const std::string& path, AssetKind kind, bool everyTypeKnown) {
    RefuseLarger(path, content_limits::kMaxObjectTreeBytes, "a template or scene");
    nlohmann::json doc = ReadJson(path);
    std::string why;
    if (!ValidateTemplateDocument(doc, kind == AssetKind::Scene, &why, everyTypeKnown))
        throw Failure{path + ": not a valid " + AssetKindName(kind) + " (" + why + ")"};
    return doc;
}

// A scene's navigation mesh, when the scene has a NavMeshSurface: its name (the surface's, else the
// scene's) and the tile Recast builds from its NavSource geometry. A scene whose mesh cannot be
// built fails the pack.
std::optional<std::pair<std::string, std::string>> BakeSceneNavMesh(const std::string& path,
                                                                    const std::string& sceneName,
                                                                    const nlohmann::json& doc) {
    std::vector<TemplateNode> roots;
    std::string why;
    if (!ParseSceneRoots(doc, roots, &why)) throw Failure{path + ": not a valid scene (" + why + ")"};
    SceneNavDescription nav = DescribeSceneNavigation(roots);
    if (!nav.hasSurface) return std::nullopt;
    auto data = BakeNavMesh(nav.geometry, nav.settings, why);
    if (!data) throw Failure{path + ": its navigation mesh cannot be built (" + why + ")"};
    return std::make_pair(nav.meshName.empty() ? sceneName : nav.meshName, std::move(*data));
}

// A texture's import settings ("<stem>.texture.json"): empty, or what is wrong.
std::string CheckTextureSettings(const nlohmann::json& settings) {
    if (!settings.is_object()) return "the import settings must be an object";
    for (auto& [key, value] : settings.items())
        if (key != "filter" && key != "wrap" && key != "mipmaps")
            return "\"" + key + "\" is none of a texture's import settings (filter, wrap, mipmaps)";
    std::string why;
    Texture probe("probe", 0, 0);
    return probe.ApplyImportSettings(settings, &why) ? std::string() : why;
}

// The kinds whose document a module's own loader reads (the animation module's, the rendering
// module's shaders), by file suffix.
std::optional<std::pair<std::string, AssetKind>> CodedKindOf(const std::string& name) {
    // The suffix is returned with the kind because Stem needs it to get the asset's name:
    // door.anim.json gives door.
    static const std::pair<const char*, AssetKind> kKinds[] = {
        {".curve.json", AssetKind::Curve},
        {".anim.json", AssetKind::AnimationClip},
        {".controller.json", AssetKind::AnimatorController},
        {".shader.json", AssetKind::Shader}};
    for (const auto& [suffix, kind] : kKinds)
        if (EndsWith(name, suffix)) return std::make_pair(std::string(suffix), kind);
    return std::nullopt;
}

// Adds a bundle's files to the writer; returns the assets' fingerprint.
std::string AddFiles(const SourceBundle& b, BundleWriter& w, bool& scenes, int& assets,
                     const PackOptions& options, PackReferences* references) {
    auto note = [&](const std::string& path, AssetKind kind, const nlohmann::json& doc) {
        if (references) references->Note(b.name, path, kind, doc);
    };
    const TextCheck& checkText = options.checkText;
    std::vector<SourceFile> files = b.files;
    // The digests below are joined in this order, so sorting makes the fingerprint independent of
    // the order in which the files were found.
    std::sort(files.begin(), files.end(), [](auto& x, auto& y) { return x.name < y.name; });
    std::set<std::string> names;
    int sceneCount = 0, otherCount = 0;
    // Gathers the names before anything is read, since an image looks for its side files and a
    // side file for its image. Side files count neither as scenes nor as other content here; the
    // images they need do.
    for (const auto& f : files) {
        names.insert(f.name);
        if (EndsWith(f.name, ".atlas.json") || EndsWith(f.name, ".sprite.json") ||
            EndsWith(f.name, ".texture.json"))
            continue;  // read with images
        if (EndsWith(f.name, ".scene.json"))
            ++sceneCount;
        else
            ++otherCount;
    }
    if (sceneCount && otherCount) throw Failure{b.origin + ": a bundle of scenes can hold scenes only"};
    scenes = sceneCount > 0;
    NameClaims claims;
    std::string digests;
    for (const SourceFile& f : files) {
        RefuseLarger(f.path, content_limits::kMaxEntryBytes, "a bundle entry");
        auto bytes = files::ReadBytes(f.path);
        if (!bytes) throw Failure{f.path + ": cannot be read"};
        // Taken before the branches below, so a side file such as an atlas counts in the
        // fingerprint although it is no asset of its own. Some branches move the bytes into the
        // writer, after which they could not be hashed.
        digests += Md5Hex(*bytes);
        const std::string& n = f.name;
        auto kindOf = [&](std::string_view suffix) { return EndsWith(n, suffix); };
        if (kindOf(".atlas.json") || kindOf(".sprite.json") || kindOf(".texture.json")) {
            // A side file means nothing without its image: icon.atlas.json needs icon.png, or the
            // pack fails. In a listing bundle the image has to be listed too, because names holds
            // what the bundle lists and not what lies on the disk.
            std::string stem = Stem(n, kindOf(".atlas.json")    ? ".atlas.json"
                                       : kindOf(".sprite.json") ? ".sprite.json"
                                                                : ".texture.json");
            if (!names.count(stem + ".png"))
                throw Failure{f.path + ": has no image " + stem + ".png beside it"};
            continue;  // read with its image
        }
        ++assets;
        // Claims the name and hands it back, so that it can stand as an argument of a writer call:
        // a clash then throws before the asset is added.
        auto add = [&](AssetKind kind, const std::string& name) {
            claims.Claim(kind, name, f.path);
            return name;
        };
        // The suffix picks the branch, and what matches none of them is packed as text. A JSON
        // file without a known suffix therefore ends up as text and is not parsed here.
        if (kindOf(".scene.json")) {
            const std::string sceneName = Stem(n, ".scene.json");
            nlohmann::json doc = ReadObjectTree(f.path, AssetKind::Scene, options.everyComponentTypeKnown);
            w.AddJson(AssetKind::Scene, add(AssetKind::Scene, sceneName), doc);
            note(f.path, AssetKind::Scene, doc);
            // The mesh goes into the scene's own bundle and claims a name among the navigation
            // meshes, so two scenes of one bundle whose surfaces share a name clash.
            if (auto mesh = BakeSceneNavMesh(f.path, sceneName, doc)) {
                w.AddNavMesh(add(AssetKind::NavMesh, mesh->first), std::move(mesh->second));
            }
        } else if (kindOf(".template.json")) {
            nlohmann::json doc = ReadObjectTree(f.path, AssetKind::Template, options.everyComponentTypeKnown);
            w.AddJson(AssetKind::Template, add(AssetKind::Template, Stem(n, ".template.json")), doc);
            note(f.path, AssetKind::Template, doc);
        } else if (kindOf(".config.json")) {
            w.AddJson(AssetKind::Config, add(AssetKind::Config, Stem(n, ".config.json")), ReadJson(f.path));
        } else if (kindOf(".mat.json")) {
            nlohmann::json m = ReadJson(f.path);
            std::string why;
            Material::CheckDocument(m, &why);
            if (!why.empty()) throw Failure{f.path + ": " + why};
            // CheckDocument has to come first: get_ref throws nlohmann's own exception, not a
            // Failure, when the value is no string.
            if (const std::string& shader = m["shader"].get_ref<const std::string&>();
                !Shader::Known(shader)) {
                std::string names;
                for (const std::string& known : Shader::Names())
                    names += (names.empty() ? "" : ", ") + known;
                throw Failure{f.path + ": the shader \"" + shader +
                              "\" is none this client has (its shaders: " + names + ")"};
            }
            w.AddMaterial(add(AssetKind::Material, Stem(n, ".mat.json")), m);
            note(f.path, AssetKind::Material, m);
        } else if (const auto coded = CodedKindOf(n)) {
            const auto& [suffix, kind] = *coded;
            const std::string name = Stem(n, suffix);
            nlohmann::json doc = ReadJson(f.path);
            // Checked with the parser the engine reads it with (the loader its module registers).
            const AssetLoader* loader = AssetKinds::Find(kind);
            if (!loader || !loader->build)
                throw Failure{f.path + ": no reader of " + AssetKindName(kind) + " assets is registered"};
            std::optional<std::string> payload = doc.dump();
            const nlohmann::json meta = {{"name", name}, {"kind", AssetKindName(kind)}};
            std::string why;
            // The call is made for its error, and what it builds is dropped. The parsed document
            // is what gets packed.
            if (!loader->build(AssetSource{name, meta, payload, {}}, why)) throw Failure{f.path + ": " + why};
            w.AddJson(kind, add(kind, name), doc);
        } else if (kindOf(".glb")) {
            const std::string name = Stem(n, ".glb");
            if (std::string why = CheckModelFile(name, *bytes); !why.empty())
                throw Failure{f.path + ": " + why};
            w.AddModel(add(AssetKind::Model, name), std::move(*bytes));
        } else if (kindOf(".audio.json")) {
            nlohmann::json a = ReadJson(f.path);
            // length may be a fraction, while channels and frequency must be whole numbers.
            // samples is optional; without it the writer gets an empty list.
            if (!a.is_object() || !a.contains("length") || !a["length"].is_number() ||
                !a.contains("channels") || !a["channels"].is_number_integer() || !a.contains("frequency") ||
                !a["frequency"].is_number_integer())
                throw Failure{f.path + ": a sound clip needs \"length\", \"channels\" and \"frequency\""};
            std::vector<float> samples;
            if (a.contains("samples")) {
                if (!a["samples"].is_array())
                    throw Failure{f.path + ": \"samples\" must be a list of numbers"};
                for (const auto& s : a["samples"]) {
                    if (!s.is_number()) throw Failure{f.path + ": \"samples\" must be a list of numbers"};
                    samples.push_back(s.get<float>());
                }
            }
            w.AddAudio(add(AssetKind::AudioClip, Stem(n, ".audio.json")), a["length"].get<float>(),
                       a["channels"].get<int>(), a["frequency"].get<int>(), samples);
        } else if (audio_file::Encoding encoding; audio_file::EncodingOfFile(n, encoding)) {
            std::string why;
            // Cutting four characters takes off a dot and an extension of three letters; the full
            // file name is passed along as well.
            if (!w.AddAudioFile(add(AssetKind::AudioClip, n.substr(0, n.size() - 4)), n, std::move(*bytes),
                                why))
                throw Failure{f.path + ": " + why};
        } else if (kindOf(".png")) {
            std::string stem = Stem(n, ".png");
            std::string why;
            // Decoded to check the image and to learn the page's size for ReadShape; the writer is
            // given the file's original bytes.
            auto page = Texture::FromPng(stem, *bytes, &why);
            if (!page) throw Failure{f.path + ": " + why};
            // n is the end of f.path, so this is the folder that names count from:
            // content/ui.ab/icons/a.png with n icons/a.png gives content/ui.ab/, and stem already
            // holds icons/.
            std::string dir = f.path.substr(0, f.path.size() - n.size());
            nlohmann::json settings = nlohmann::json::object();
            // Asked of names and not of the disk, so a side file counts only when the bundle holds
            // it.
            if (names.count(stem + ".texture.json")) {
                const std::string side = dir + stem + ".texture.json";
                settings = ReadJson(side);
                if (std::string bad = CheckTextureSettings(settings); !bad.empty())
                    throw Failure{side + ": " + bad};
            }
            size_t at = w.AddTexture(add(AssetKind::Texture, stem), *bytes, settings);
            if (names.count(stem + ".atlas.json")) {
                std::string side = dir + stem + ".atlas.json";
                nlohmann::json doc = ReadJson(side);
                if (!doc.contains("sprites") || !doc["sprites"].is_array())
                    throw Failure{side + ": an atlas needs a \"sprites\" list"};
                std::vector<std::pair<std::string, SpriteShape>> sprites;
                for (const auto& s : doc["sprites"]) {
                    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                        throw Failure{side + ": every sprite needs a \"name\""};
                    // Atlas sprites and single sprites share one set of claims, so a sprite of an
                    // atlas cannot hide one made from another image. A name repeated within the
                    // atlas fails too.
                    claims.Claim(AssetKind::Sprite, s["name"].get<std::string>(), side);
                    sprites.emplace_back(s["name"].get<std::string>(), ReadShape(s, *page, side));
                }
                claims.Claim(AssetKind::SpriteAtlas, stem, side);
                w.AddAtlas(stem, at, sprites);
            } else if (names.count(stem + ".sprite.json")) {
                std::string side = dir + stem + ".sprite.json";
                claims.Claim(AssetKind::Sprite, stem, side);
                w.AddSprite(stem, at, ReadShape(ReadJson(side), *page, side));
            }
        } else {
            if (checkText)
                if (std::string why = checkText(b.name, n, *bytes); !why.empty())
                    throw Failure{f.path + ": " + why};
            w.AddText(add(AssetKind::Text, n), std::move(*bytes));
        }
    }
    return Md5Hex(digests);
}

// Every asset reference checked against the built bundles; a bundle a template, scene or material
// names becomes a dependency of the bundle that holds it, after those its source declares.
void AddReferencedBundles(const PackReferences& references,
                          const std::vector<std::pair<BundleWriter, std::string>>& built,
                          std::vector<BundleManifest::Entry>& entries, const BundleWriter* resources,
                          const PackOptions& options) {
    std::map<std::string, const BundleWriter*> writers;
    for (size_t i = 0; i < built.size(); ++i)
        writers[entries[i].name] = &built[i].first;
    // The built-in resources join the lookup so that references to them can be checked, but they
    // have no manifest entry and gain no dependencies here.
    if (resources) writers[AssetReferences::kBuiltInBundle] = resources;
    std::map<std::string, std::vector<std::string>> named;
    if (std::string why = references.Check(writers, named, options.everyComponentTypeKnown); !why.empty())
        throw Failure{why};
    // Found bundles are appended, so declared ones keep their place and a bundle both declared and
    // referenced appears once.
    for (auto& e : entries)
        for (const std::string& dep : named[e.name])
            if (std::find(e.dependencies.begin(), e.dependencies.end(), dep) == e.dependencies.end())
                e.dependencies.push_back(dep);
}

// The files of one pack, by path below the output folder, built in memory before anything is
// written.
struct PackOutput {
    // Keys are paths such as server/<platform>/FileList.json. Signing looks finished files up
    // here, and nothing reaches the disk until WriteOutput goes through the map.
    std::map<std::string, std::string> files;

    // Returns the record that goes into the file list. MD5 covers the finished bundle's bytes,
    // while assetsMD5 is the fingerprint the caller made from the sources. Size and digest are
    // taken before the bytes move into files.
    PackedBundle AddBundle(const std::string& folder, const std::string& name, const BundleWriter& w,
                           const std::string& assetsMD5) {
        std::string why;
        auto bytes = w.Build(&why);
        if (!bytes) throw Failure{name + ": the bundle cannot be built (" + why + ")"};
        auto path = files::JoinInside(folder, name);
        if (!path) throw Failure{name + ": not a usable bundle name"};
        PackedBundle packed{name, static_cast<int64_t>(bytes->size()), assetsMD5, Md5Hex(*bytes)};
        files[*path] = std::move(*bytes);
        return packed;
    }
};

// A dotted version of whole numbers ("1.0.3"), as the client compares them.
bool IsVersion(const std::string& text) {
    // 1.0.3 and 7 pass; .1, 1. and 1..3 do not, so there is a digit on both sides of each dot.
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// The content's client version: the "version" column of the first data row of the client-version
// bundle's table; "" when the content has none.
std::string ContentClientVersion(const std::vector<SourceBundle>& sources) {
    // The table's first row holds the headings: [["id","version"],[1,"1.0.3"]] gives 1.0.3, found
    // in the second column of both rows. The columns are walked to the shorter row's length, and a
    // version that is no text is passed over. A missing or malformed table gives an empty text,
    // which SignServerFiles refuses when the pack is to be signed.
    for (const SourceBundle& b : sources) {
        if (b.name != BundlePacker::kClientVersionBundle) continue;
        for (const SourceFile& f : b.files) {
            if (f.name != BundlePacker::kClientVersionAsset) continue;
            auto bytes = files::ReadBytes(f.path);
            // With false as its last argument parse returns a discarded value for bad JSON and
            // does not throw; such a value is no array and fails the next test.
            nlohmann::json table = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
            if (!table.is_array() || table.size() < 2 || !table[0].is_array() || !table[1].is_array())
                return {};
            const nlohmann::json& header = table[0];
            for (size_t i = 0; i < header.size() && i < table[1].size(); ++i)
                if (header[i] == "version" && table[1][i].is_string()) return table[1][i].get<std::string>();
            return {};
        }
    }
    return {};
}

// A signature file beside the file at `path` (below the output folder), naming it by its path
// below the server folder; the key's public half.
std::string SignBeside(const std::string& keyFile, const std::string& path, const std::string& bytes,
                       const std::optional<std::string>& version, std::map<std::string, std::string>& files) {
    // path must start with server/, whose 7 characters are cut off: server/launcher/a.json is
    // signed under the name launcher/a.json.
    const std::string name = path.substr(std::string("server/").size());
    std::string why;
    const auto signature = signed_file::Sign({name, version}, bytes, keyFile, why);
    if (!signature) throw Failure{keyFile + ": " + name + " cannot be signed with this key (" + why + ")"};
    if (!files.emplace(path + BundlePacker::kSignatureSuffix, signature->text).second)
        throw Failure{path + BundlePacker::kSignatureSuffix +
                      ": a content file of that name would be replaced by the pack's signature"};
    return signature->publicKeyPem;
}

// What the client trusts, signed: the file list with the content's client version in its
// signature file (so that a list of an older version cannot be served again), and every launcher
// file; the key's public half in the package, so that the client takes only what this key signed.
void SignServerFiles(const std::string& keyFile, const std::string& server, const std::string& builtIn,
                     const std::string& launcher, const std::string& version,
                     std::map<std::string, std::string>& files) {
    const std::string versionFile =
        std::string(BundlePacker::kClientVersionBundle) + "/" + BundlePacker::kClientVersionAsset;
    if (!IsVersion(version))
        throw Failure{versionFile +
                      ": the file list cannot be signed without the content's client version (" +
                      (version.empty() ? std::string("the content names none")
                                       : "\"" + version + "\" is no dotted version of whole numbers") +
                      ")"};
    const std::string list = server + "/FileList.json";
    // SignBeside adds the signature to the same map that its bytes argument refers into, which
    // works because references into a std::map survive insertions. The list must be final by now,
    // as a later change would no longer match its signature.
    files[builtIn + "/" + BundlePacker::kFileListKey] =
        SignBeside(keyFile, list, files.at(list), version, files);
    // The paths are gathered before signing because SignBeside adds to the map being walked: a new
    // signature sorts after its file, so the loop would reach it and refuse it as a launcher file.
    std::vector<std::string> launcherFiles;
    for (const auto& [path, bytes] : files) {
        if (!path.starts_with(launcher + "/")) continue;
        if (path.ends_with(BundlePacker::kSignatureSuffix))
            throw Failure{path + ": a launcher file may not end in " + BundlePacker::kSignatureSuffix +
                          " when the pack is signed (the signatures lie beside the files under that name)"};
        launcherFiles.push_back(path);
    }
    for (const std::string& path : launcherFiles)
        SignBeside(keyFile, path, files.at(path), std::nullopt, files);
}

// The files below a folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    // A folder that does not exist gives an empty set, as on a first pack, and ReplaceFolder then
    // has nothing to note.
    std::set<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory(ec)) out.insert(fs::relative(it->path(), folder, ec).string());
    return out;
}

// Puts a folder written in the staging folder in place of the output's, so that nothing of an
// earlier pack (a bundle since removed from the content) survives; what goes is noted.
void ReplaceFolder(const std::string& output, const std::string& staging, const std::string& rel,
                   std::vector<std::string>& notes) {
    // The old folder is renamed aside, the new one renamed in and the old one deleted last, so the
    // target is missing only between two renames; if the second fails, the old folder is renamed
    // back. What an interrupted run left under the name of old is deleted first, since the rename
    // needs that name free.
    const std::string target = output + "/" + rel, fresh = staging + "/" + rel,
                      old = output + "/.bundlepack-old";
    std::set<std::string> kept = FilesBelow(fresh);
    for (const std::string& f : FilesBelow(target))
        if (!kept.count(f)) notes.push_back(target + "/" + f + ": removed (no longer in the content)");
    if (!files::DeleteFolderInside(output, old)) throw Failure{old + ": cannot be removed"};
    if (files::FolderExists(target) && !files::Rename(target, old))
        throw Failure{target + ": cannot be replaced"};
    if (!files::CreateFolders(fs::path(target).parent_path().string()) || !files::Rename(fresh, target)) {
        if (files::FolderExists(old)) files::Rename(old, target);
        throw Failure{target + ": cannot be written"};
    }
    files::DeleteFolderInside(output, old);
}

// The two folders must stay apart: an output inside the content would be packed by the next run,
// and content inside the folders a pack replaces would be deleted by it.
void CheckFolders(const PackOptions& options) {
    std::error_code ec;
    // weakly_canonical accepts an output folder that does not exist yet and resolves links in the
    // part that does, so that two spellings of one folder compare equal. Inside counts equal
    // paths, so one folder for both uses is refused as well.
    const fs::path source = fs::weakly_canonical(options.source, ec);
    const fs::path output = fs::weakly_canonical(options.output, ec);
    if (ec) throw Failure{options.output + ": not a usable output folder (" + ec.message() + ")"};
    if (Inside(source, output))
        throw Failure{options.output + ": the output folder lies inside the content folder " +
                      options.source + " (the next pack would take it for content)"};
    // Just the folders that a pack replaces matter here: with the output folder out, content in
    // out/content is allowed, while content in out/package/content is not.
    for (const fs::path& replaced :
         {output / "server" / options.platform, output / "server" / "launcher", output / "package"})
        if (Inside(replaced, source))
            throw Failure{options.source + ": the content folder lies inside " + replaced.string() +
                          ", which packing replaces"};
}

// The options must name a content folder, an output folder apart from it, and a platform folder.
void CheckOptions(const PackOptions& options) {
    // The source must exist before SourceTree resolves it. The platform becomes both a folder and
    // a bundle name, so it may hold no slash; refusing a leading dot also rules out "." and "..".
    if (!files::FolderExists(options.source)) throw Failure{options.source + ": no such content folder"};
    if (options.output.empty()) throw Failure{"no output folder given"};
    if (options.platform.empty() || options.platform.find('/') != std::string::npos ||
        options.platform[0] == '.')
        throw Failure{"\"" + options.platform + "\" is not a platform folder name"};
    CheckFolders(options);
}

// The content folder's bundles, in name order, and its top folders that are no bundles.
struct Content {
    std::vector<SourceBundle> bundles;
    TopFolders top;
};

// Every file of the content lies in a bundle (or a top folder), and every bundle has a name of its
// own that is not the manifest bundle's.
Content ReadContentFolder(const SourceTree& tree, const PackOptions& options) {
    Content content;
    std::vector<std::string> strays;
    Scan(tree, options.source, "", content.bundles, &content.top, strays);
    std::vector<SourceBundle>& sources = content.bundles;
    std::set<std::string> listed;
    for (const auto& b : sources)
        for (const auto& f : b.files)
            listed.insert(f.path);
    // Strays are judged after the whole scan because a listing file in a higher folder may name
    // them, and Scan goes into subfolders before it reads a folder's own lists.
    for (const std::string& s : strays)
        if (!listed.count(s))
            throw Failure{s +
                          ": not inside a bundle (a bundle is a folder whose name has an extension, or a "
                          ".list file)"};
    std::sort(sources.begin(), sources.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (size_t i = 1; i < sources.size(); ++i)
        if (sources[i].name == sources[i - 1].name)
            throw Failure{sources[i].origin + ": a second bundle named " + sources[i].name};
    // Bundle names are in lower case, so the platform is lowered for the comparison: with the
    // platform Android, a file android.list at the top of the content is refused.
    for (const auto& b : sources)
        if (b.name == ToLowerAscii(options.platform))
            throw Failure{b.origin + ": the name " + b.name + " is the manifest bundle's"};
    return content;
}

// Each bundle built in memory, with its manifest entry (direct dependencies only so far).
struct BuiltBundles {
    // writers and entries have the same length and order, and later steps pair them by index, so
    // neither may be sorted or thinned out alone.
    std::vector<std::pair<BundleWriter, std::string>> writers;  // writer, assetsMD5
    std::vector<BundleManifest::Entry> entries;
};

BuiltBundles BuildBundles(const std::vector<SourceBundle>& sources, const PackOptions& options, int& assets,
                          PackReferences& references) {
    // All names are gathered before the first bundle is built, so a bundle may depend on one that
    // comes after it.
    std::set<std::string> names;
    for (const auto& b : sources)
        names.insert(b.name);
    BuiltBundles built;
    for (const SourceBundle& b : sources) {
        BundleWriter w(b.name);
        bool scenes = false;
        std::string fingerprint = AddFiles(b, w, scenes, assets, options, &references);
        w.SetSceneBundle(scenes);
        BundleManifest::Entry e{b.name, {}, {}, fingerprint};
        for (const std::string& dep : b.dependencies) {
            if (!names.count(dep))
                throw Failure{b.origin + ": depends on " + dep + ", which is not in the content"};
            if (dep != b.name &&
                std::find(e.dependencies.begin(), e.dependencies.end(), dep) == e.dependencies.end())
                e.dependencies.push_back(dep);
        }
        built.entries.push_back(std::move(e));
        built.writers.emplace_back(std::move(w), fingerprint);
    }
    return built;
}

// Each entry's dependencies through others, breadth first from its direct ones.
void AddAllDependencies(std::vector<BundleManifest::Entry>& entries) {
    std::map<std::string, std::vector<std::string>> direct;
    for (const auto& e : entries)
        direct[e.name] = e.dependencies;
    for (auto& e : entries) {
        // Example: a needs b and c, b needs d, c needs a. The queue b, c becomes c, d and then d,
        // a; the last is in seen from the start, so a gets b, c, d. Marking the entry itself keeps
        // it out of its own list, and skipping what was seen ends the loop on a cycle.
        std::deque<std::string> queue(e.dependencies.begin(), e.dependencies.end());
        std::set<std::string> seen{e.name};
        while (!queue.empty()) {
            std::string next = queue.front();
            queue.pop_front();
            if (!seen.insert(next).second) continue;
            e.allDependencies.push_back(next);
            // For a name without an entry of its own, direct gives an empty list and the walk goes
            // on.
            for (const auto& d : direct[next])
                queue.push_back(d);
        }
    }
}

// The server's platform folder: every bundle, the manifest bundle named after the platform, and the
// file list of them all with its digest. Returns the bundles in name order.
std::vector<PackedBundle> AddServerFolder(PackOutput& out, const std::string& server, BuiltBundles& built,
                                          const PackOptions& options) {
    // AddReferencedBundles must have run before this: the manifest is made from the entries as
    // they stand now, and a dependency found later would be missing from it.
    AddAllDependencies(built.entries);
    BundleManifest manifest(built.entries);
    BundleWriter manifestWriter(options.platform);
    manifestWriter.AddManifest(manifest);
    std::vector<PackedBundle> bundles;
    for (size_t i = 0; i < built.writers.size(); ++i)
        bundles.push_back(
            out.AddBundle(server, built.entries[i].name, built.writers[i].first, built.writers[i].second));
    // The manifest's document gets its fingerprint the way AddFiles makes one for a bundle with a
    // single file: the digest of the file's digest.
    bundles.push_back(
        out.AddBundle(server, options.platform, manifestWriter, Md5Hex(Md5Hex(manifest.ToJson().dump()))));
    // Sorted again because the manifest bundle was added last. The file list follows this order,
    // and ordered_json keeps it, as it keeps the order of the fields in a record.
    std::sort(bundles.begin(), bundles.end(), [](auto& a, auto& b) { return a.name < b.name; });
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const PackedBundle& b : bundles)
        list[b.name] = {{"name", b.name}, {"size", b.size}, {"assetsMD5", b.assetsMD5}, {"MD5", b.MD5}};
    out.files[server + "/FileList.json"] = list.dump(1);
    out.files[server + "/FileList.json.md5"] = Md5Hex(out.files[server + "/FileList.json"]);
    return bundles;
}

// The package carries the same platform folder, its bundles obscured and under mapped names when
// asked.
void AddPackageCopies(PackOutput& out, const std::string& server, const std::string& builtIn,
                      const std::vector<PackedBundle>& bundles, const PackOptions& options) {
    std::set<std::string> bundleNames;
    for (const PackedBundle& b : bundles)
        bundleNames.insert(b.name);
    std::map<std::string, std::string> copies;
    nlohmann::ordered_json nameMap = nlohmann::ordered_json::object();
    for (const auto& [path, bytes] : out.files) {
        std::string name = path.substr(server.size() + 1);
        if (!bundleNames.count(name)) {
            copies[builtIn + "/" + name] = bytes;
            continue;
        }
        std::string file = name;
        // The map leads from a bundle's name to the digest that stands for it as a file name in
        // the package; on the server the bundle keeps its own name.
        if (options.mapNames) {
            file = Md5Hex(name);
            nameMap[name] = file;
        }
        std::string stored = bytes;
        XorBytes(stored.data(), stored.size(), options.xorKey);
        copies[builtIn + "/" + file] = std::move(stored);
    }
    if (options.mapNames) copies[builtIn + "/ABDESNameDict.json"] = nameMap.dump(1);
    out.files.merge(copies);
}

// The built-in resources: one bundle of the content's Resources folder in the package, named as
// references name it.
BundleWriter BuildBuiltInResources(const SourceTree& tree, const std::string& resources,
                                   const PackOptions& options, int& assets, PackReferences& references) {
    // Goes through AddFiles like any bundle, so the same checks apply, but takes no part in
    // BuildBundles and so gets no manifest entry.
    SourceBundle r{AssetReferences::kBuiltInBundle, resources, {}, {}};
    CollectFolder(tree, resources, "", r.files);
    BundleWriter resourcesWriter(AssetReferences::kBuiltInBundle);
    bool scenes = false;
    AddFiles(r, resourcesWriter, scenes, assets, options, &references);
    return resourcesWriter;
}

// Apart from BuildBuiltInResources because the writer is needed earlier, when references are
// checked, while the finished bytes join the output later.
void AddBuiltInResources(PackOutput& out, const std::string& resources, const BundleWriter& resourcesWriter,
                         const std::string& resourcesFile) {
    std::string why;
    auto bytes = resourcesWriter.Build(&why);
    if (!bytes) throw Failure{resources + ": the built-in resources cannot be built (" + why + ")"};
    out.files[resourcesFile] = std::move(*bytes);
}

// The launcher configuration, as the configuration server serves it; JSON files are checked.
// The package carries the same files in its archive "serverjson.zip", by file name without
// folders, for packages that read them locally.
void AddLauncherFiles(PackOutput& out, const SourceTree& tree, const std::string& folder,
                      const std::string& launcher) {
    std::vector<SourceFile> launcherFiles;
    CollectFolder(tree, folder, "", launcherFiles);
    // The archive drops folders, so eu/config.json and us/config.json would both be config.json.
    // The second fails the pack, and flat still holds the first one's path for the message,
    // because a failed emplace replaces nothing.
    std::map<std::string, std::string> flat;  // entry name -> its source
    std::vector<std::pair<std::string, std::string>> archive;
    for (const SourceFile& f : launcherFiles) {
        // Parsed for the error alone; the file is shipped byte for byte as it was written.
        if (EndsWith(f.name, ".json")) ReadJson(f.path);
        auto bytes = files::ReadBytes(f.path);
        if (!bytes) throw Failure{f.path + ": cannot be read"};
        const std::string entry = fs::path(f.name).filename().string();
        if (!flat.emplace(entry, f.path).second)
            throw Failure{f.path + ": a second launcher file named " + entry + " (the first is " +
                          flat[entry] + "); the package's archive holds files by name alone"};
        archive.emplace_back(entry, *bytes);
        out.files[launcher + "/" + f.name] = std::move(*bytes);
    }
    std::string why;
    auto zip = BuildZip(archive, &why);
    if (!zip) throw Failure{folder + ": the archive cannot be built (" + why + ")"};
    out.files[std::string("package/assets/") + BundlePacker::kServerJsonArchive] = std::move(*zip);
}

// The files the package ships zipped, unpacked into the cache at the first start: one zip part and
// zipinfo.txt (the number of entries, 0, the part's name).
void AddBuiltInZip(PackOutput& out, const SourceTree& tree, const std::string& folder,
                   const std::string& builtIn) {
    std::vector<SourceFile> zipped;
    CollectFolder(tree, folder, "", zipped);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const SourceFile& f : zipped) {
        auto bytes = files::ReadBytes(f.path);
        if (!bytes) throw Failure{f.path + ": cannot be read"};
        entries.emplace_back(f.name, std::move(*bytes));
    }
    std::string why;
    auto zip = BuildZip(entries, &why);
    if (!zip) throw Failure{folder + ": the zip part cannot be built (" + why + ")"};
    out.files[builtIn + "/" + BundlePacker::kBuiltInZipPart] = std::move(*zip);
    out.files[builtIn + "/zipinfo.txt"] =
        std::to_string(entries.size()) + "\n0\n" + std::string(BundlePacker::kBuiltInZipPart) + "\n";
}

// The scenes the package itself ships (the login scene the launcher opens before any bundle is
// current), as scene files "<name>.json" with their navigation meshes; checked as the client reads
// them.
void AddPackageScenes(PackOutput& out, const SourceTree& tree, const std::string& folder,
                      const std::string& builtInScenes, const PackOptions& options, int& assets,
                      PackReferences& references) {
    std::vector<SourceFile> sceneFiles;
    CollectFolder(tree, folder, "", sceneFiles);
    for (const SourceFile& f : sceneFiles) {
        // A slash means that the scene lies in a subfolder; the package's scene folder is flat, so
        // such a scene is refused.
        if (!EndsWith(f.name, ".scene.json") || f.name.find('/') != std::string::npos)
            throw Failure{f.path + ": the Scenes folder holds scene files \"<name>.scene.json\" only"};
        const std::string sceneName = Stem(f.name, ".scene.json");
        nlohmann::json doc = ReadObjectTree(f.path, AssetKind::Scene, options.everyComponentTypeKnown);
        // The package's own: it may name what the package carries, the built-in resources.
        references.Note(AssetReferences::kBuiltInBundle, f.path, AssetKind::Scene, doc);
        out.files[builtInScenes + "/" + sceneName + ".json"] = doc.dump(1);
        if (auto mesh = BakeSceneNavMesh(f.path, sceneName, doc)) {
            // The mesh's name can come from the scene's document and becomes a file name here, so
            // it must be a single path component. Within a bundle it is just an asset name, which
            // is why AddFiles makes no such check.
            if (!files::IsSinglePathComponent(mesh->first))
                throw Failure{f.path + ": the navigation mesh name \"" + mesh->first + "\" is no file name"};
            out.files[builtInScenes + "/" + mesh->first + ".navmesh"] = std::move(mesh->second);
        }
        ++assets;
    }
}

// Where the pack's files go below the output folder.
struct OutputLayout {
    // Pack fills in the first three paths; the others have defaults, which is how
    // SignLauncherFiles gets the launcher folder from an empty layout.
    std::string server;         // the server's platform folder
    std::string builtIn;        // the package's platform folder
    std::string resourcesFile;  // the package's built-in resources
    std::string launcher = "server/launcher";
    std::string builtInScenes = "package/scenes";
    std::string serverJsonArchive = std::string("package/assets/") + BundlePacker::kServerJsonArchive;
};

// Starts with a slash because it is appended to the output folder. Lying inside that folder,
// staging is normally on the same file system, as moving files into place by renaming needs.
constexpr const char* kStaging = "/.bundlepack-staging";

// A folder the content has none for goes from the output, noted.
void RemoveLeftFolder(const std::string& output, const std::string& rel, const char* why,
                      std::vector<std::string>& notes) {
    if (!files::FolderExists(output + "/" + rel)) return;
    files::DeleteFolderInside(output, output + "/" + rel);
    notes.push_back(output + "/" + rel + ": removed (" + why + ")");
}

// Written beside the output's folders first, then put in their place; what the content no longer
// has goes.
void WriteOutput(const PackOutput& out, const OutputLayout& at, const TopFolders& top,
                 const std::string& output, std::vector<std::string>& notes) {
    const std::string staging = output + kStaging;
    // Deletes what an interrupted pack may have left in staging, so that no old file is moved
    // along with the new ones.
    if (!files::CreateFolders(output) || !files::DeleteFolderInside(output, staging))
        throw Failure{output + ": the output folders cannot be made"};
    // All files are in staging before the first folder is replaced, so a full disk shows up here
    // while the earlier pack is still in place.
    for (const auto& [path, bytes] : out.files) {
        const std::string to = staging + "/" + path;
        if (!files::CreateFolders(fs::path(to).parent_path().string()) || !files::WriteAtomic(to, bytes))
            throw Failure{output + "/" + path + ": cannot be written"};
    }
    ReplaceFolder(output, staging, at.server, notes);
    ReplaceFolder(output, staging, at.builtIn, notes);
    if (!top.launcher.empty())
        ReplaceFolder(output, staging, at.launcher, notes);
    else
        RemoveLeftFolder(output, at.launcher, "the content has no Launcher folder", notes);
    if (!top.scenes.empty())
        ReplaceFolder(output, staging, at.builtInScenes, notes);
    else
        RemoveLeftFolder(output, at.builtInScenes, "the content has no Scenes folder", notes);
    // A single file, so it is moved by itself. Its folder package/assets exists by now, because
    // replacing the platform folder below it has created the parents; this step therefore has to
    // follow the one for builtIn.
    const std::string archivePath = output + "/" + at.serverJsonArchive;
    if (out.files.count(at.serverJsonArchive)) {
        if (!files::Rename(staging + "/" + at.serverJsonArchive, archivePath))
            throw Failure{archivePath + ": cannot be written"};
    } else if (files::Exists(archivePath) && !files::DeleteFile(archivePath)) {
        throw Failure{archivePath + ": cannot be removed"};
    }
    const std::string resourcesPath = output + "/" + at.resourcesFile;
    if (out.files.count(at.resourcesFile)) {
        if (!files::Rename(staging + "/" + at.resourcesFile, resourcesPath))
            throw Failure{resourcesPath + ": cannot be written"};
    } else if (files::Exists(resourcesPath)) {
        if (!files::DeleteFile(resourcesPath)) throw Failure{resourcesPath + ": cannot be removed"};
        notes.push_back(resourcesPath + ": removed (the content has no Resources folder)");
    }
    files::DeleteFolderInside(output, staging);
}

}  // namespace

// Runs the steps in a fixed order and turns a Failure from any of them into an error in the
// result. On failure the notes and the asset count gathered so far stay in the result, while the
// list of bundles is cleared.
PackResult BundlePacker::Pack(const PackOptions& options) {
    PackResult result;
    try {
        CheckOptions(options);
        SourceTree tree(options.source, result.notes);
        const Content content = ReadContentFolder(tree, options);
        const TopFolders& top = content.top;

        // Build everything in memory first, so a bad source writes nothing. Asset references are
        // checked once the bundles, the built-in resources and the package's scenes are read.
        PackReferences references;
        BuiltBundles built = BuildBundles(content.bundles, options, result.assets, references);
        // Stays empty when the content has no Resources folder; AddReferencedBundles then gets a
        // null pointer and knows no writer for the built-in bundle.
        std::optional<BundleWriter> resources;
        if (!top.resources.empty())
            resources = BuildBuiltInResources(tree, top.resources, options, result.assets, references);
        const OutputLayout at{"server/" + options.platform, "package/assets/" + options.platform,
                              std::string("package/") + BuiltInResources::kFileName};
        PackOutput out;
        if (!top.scenes.empty())
            AddPackageScenes(out, tree, top.scenes, at.builtInScenes, options, result.assets, references);
        // By now bundles, resources and package scenes have all noted their references, and the
        // manifest is not made yet, so the dependencies found here still reach it.
        AddReferencedBundles(references, built.writers, built.entries, resources ? &*resources : nullptr,
                             options);
        result.bundles = AddServerFolder(out, at.server, built, options);
        AddPackageCopies(out, at.server, at.builtIn, result.bundles, options);
        if (resources) AddBuiltInResources(out, top.resources, *resources, at.resourcesFile);
        if (!top.launcher.empty()) AddLauncherFiles(out, tree, top.launcher, at.launcher);
        if (!top.builtIn.empty()) AddBuiltInZip(out, tree, top.builtIn, at.builtIn);
        result.clientVersion = ContentClientVersion(content.bundles);
        // Signing comes last because it reads the finished file list and launcher files from out.
        // An empty key means an unsigned pack.
        if (!options.signingKey.empty())
            SignServerFiles(options.signingKey, at.server, at.builtIn, at.launcher, result.clientVersion,
                            out.files);

        WriteOutput(out, at, top, options.output, result.notes);
        result.ok = true;
    } catch (const Failure& f) {
        result.ok = false;
        result.error = f.message;
        result.bundles.clear();
        // Staging may hold part of the new files when writing failed. The test for an empty output
        // matters, because kStaging alone would be a path at the root of the file system.
        if (!options.output.empty() && files::FolderExists(options.output + kStaging))
            files::DeleteFolderInside(options.output, options.output + kStaging);
    }
    return result;
}

// Signs the launcher folder of a finished pack in place, for instance after one of its files was
// edited. Unlike Pack it rebuilds nothing, leaves the package's key as it is and writes the
// signatures directly beside the files.
PackResult BundlePacker::SignLauncherFiles(const std::string& output, const std::string& signingKey) {
    PackResult result;
    try {
        const std::string launcher = OutputLayout{}.launcher;
        const std::string folder = output + "/" + launcher;
        if (!files::FolderExists(folder)) throw Failure{folder + ": no launcher folder to sign"};
        // Every signature is made before any is written, so a key that cannot sign changes nothing.
        std::map<std::string, std::string> signatures;
        for (const std::string& rel : FilesBelow(folder)) {
            // Signatures from an earlier run are not signed themselves; the one of a file that is
            // still there is overwritten below.
            if (rel.ends_with(kSignatureSuffix)) continue;
            const std::string path = launcher + "/" + rel;
            auto bytes = files::ReadBytes(output + "/" + path);
            if (!bytes) throw Failure{output + "/" + path + ": cannot be read"};
            // The map starts empty, so an old signature on the disk does not trip SignBeside's
            // check for a name already taken.
            SignBeside(signingKey, path, *bytes, std::nullopt, signatures);
        }
        for (const auto& [path, text] : signatures) {
            if (!files::WriteAtomic(output + "/" + path, text))
                throw Failure{output + "/" + path + ": cannot be written"};
            result.notes.push_back(output + "/" + path + ": signed");
        }
        result.ok = true;
    } catch (const Failure& f) {
        result.error = f.message;
    }
    return result;
}

}  // namespace engine
