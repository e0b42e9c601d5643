/*
 * Collects asset records and their payload bytes in memory and turns them into one zip archive.
 * The adders funnel into Add, which appends one JSON record and, when there are bytes, one payload
 * entry named after the record's position. Sprites and atlases name their texture by that
 * position, so records are only appended and a texture goes in before whatever uses it. Build
 * writes the index and the payloads from what has been gathered so far and leaves the writer
 * unchanged.
 */
#include "engine/assets/BundleWriter.h"

#include "engine/assets/AudioFile.h"
#include "engine/text/StringUtil.h"

#include "engine/assets/ContentLimits.h"

#include "engine/io/ZipWriter.h"

#include <cstring>

namespace engine {
namespace {

// The innermost braces hold only numbers, so nlohmann::json makes arrays of them, while the outer
// list of pairs becomes an object. AddSprite and AddAtlas need that object, as they put their own
// keys into it.
nlohmann::json ShapeJson(const SpriteShape& s) {
    return {{"rect", {s.rect.x, s.rect.y, s.rect.width, s.rect.height}},
            {"pivot", {s.pivot.x, s.pivot.y}},
            {"border", {s.border.x, s.border.y, s.border.z, s.border.w}},
            {"pixelsPerUnit", s.pixelsPerUnit}};
}

}  // namespace

// The entry number is the record's position, not a count of payloads: a texture, a sprite and a
// text added in that order give entries "a/0" and "a/2", and the sprite's record has no "entry"
// key.
size_t BundleWriter::Add(nlohmann::json record, std::optional<std::string> payload) {
    size_t index = records_.size();
    if (payload) {
        std::string entry = "a/" + std::to_string(index);
        record["entry"] = entry;
        // The record already holds its own copy of the entry name, so the string can be moved away
        // here.
        payloads_.emplace_back(std::move(entry), std::move(*payload));
    }
    records_.push_back(std::move(record));
    return index;
}

void BundleWriter::AddText(const std::string& name, std::string bytes) {
    Add({{"name", name}, {"kind", AssetKindName(AssetKind::Text)}}, std::move(bytes));
}

void BundleWriter::AddNavMesh(const std::string& name, std::string data) {
    Add({{"name", name}, {"kind", AssetKindName(AssetKind::NavMesh)}}, std::move(data));
}

void BundleWriter::AddModel(const std::string& name, std::string glb) {
    Add({{"name", name}, {"kind", AssetKindName(AssetKind::Model)}}, std::move(glb));
}

void BundleWriter::AddJson(AssetKind kind, const std::string& name, const nlohmann::json& doc) {
    Add({{"name", name}, {"kind", AssetKindName(kind)}}, doc.dump());
}

size_t BundleWriter::AddTexture(const std::string& name, std::string png, const nlohmann::json& settings) {
    nlohmann::json r = {{"name", name}, {"kind", AssetKindName(AssetKind::Texture)}};
    // Other keys are dropped, and settings that are no object count as none. The contains test is
    // needed because reading a missing key of a const json object with [] is undefined.
    if (settings.is_object())
        for (const char* key : {"filter", "wrap", "mipmaps"})
            if (settings.contains(key)) r[key] = settings[key];
    return Add(std::move(r), std::move(png));
}

// The texture argument must be a position AddTexture returned on this same writer; it is stored
// unchecked.
void BundleWriter::AddSprite(const std::string& name, size_t texture, const SpriteShape& shape) {
    nlohmann::json r = ShapeJson(shape);
    r["name"] = name;
    r["kind"] = AssetKindName(AssetKind::Sprite);
    r["texture"] = texture;
    Add(std::move(r), std::nullopt);
}

// Each sprite gets a record of its own that points back to the atlas by name, and the atlas lists
// them by position. With the texture at 0 and two sprites, the sprites become records 1 and 2 and
// the atlas record 3 with "sprites" [1, 2].
void BundleWriter::AddAtlas(const std::string& name, size_t texture,
                            const std::vector<std::pair<std::string, SpriteShape>>& sprites) {
    std::vector<size_t> members;
    for (const auto& [spriteName, shape] : sprites) {
        nlohmann::json r = ShapeJson(shape);
        r["name"] = spriteName;
        r["kind"] = AssetKindName(AssetKind::Sprite);
        r["texture"] = texture;
        r["atlas"] = name;
        members.push_back(Add(std::move(r), std::nullopt));
    }
    Add({{"name", name},
         {"kind", AssetKindName(AssetKind::SpriteAtlas)},
         {"texture", texture},
         {"sprites", members}},
        std::nullopt);
}

void BundleWriter::AddAudio(const std::string& name, float length, int channels, int frequency,
                            const std::vector<float>& samples) {
    nlohmann::json r = {{"name", name},
                        {"kind", AssetKindName(AssetKind::AudioClip)},
                        {"length", length},
                        {"channels", channels},
                        {"frequency", frequency}};
    // Without samples the record still states length, channels and frequency, but has no "entry".
    if (samples.empty()) {
        Add(std::move(r), std::nullopt);
        return;
    }
    // Little-endian 32-bit floats, the byte order of every target.
    std::string bytes(samples.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    Add(std::move(r), std::move(bytes));
}

// The record is added only after every check has passed, so a refused file leaves the writer as it
// was. A clip longer than kDecodeOnceSeconds is accepted on the probe alone.
bool BundleWriter::AddAudioFile(const std::string& name, std::string_view fileName, std::string bytes,
                                std::string& why) {
    audio_file::Encoding encoding;
    if (!audio_file::EncodingOfFile(fileName, encoding)) {
        why = "not an Ogg Vorbis (.ogg) or WAV (.wav) file";
        return false;
    }
    auto info = audio_file::Probe(bytes, encoding, why);
    if (!info) return false;
    // A clip decoded once must decode to its end here, or the client would refuse it.
    if (info->Seconds() <= audio_file::kDecodeOnceSeconds &&
        !audio_file::DecodeAll(bytes, encoding, *info, why))
        return false;
    Add({{"name", name},
         {"kind", AssetKindName(AssetKind::AudioClip)},
         {"length", info->Seconds()},
         {"channels", info->channels},
         {"frequency", info->rate},
         {"encoding", audio_file::EncodingName(encoding)}},
        std::move(bytes));
    return true;
}

void BundleWriter::AddMaterial(const std::string& name, const std::string& shader,
                               const nlohmann::json& properties) {
    Add({{"name", name},
         {"kind", AssetKindName(AssetKind::Material)},
         {"shader", shader},
         {"properties", properties.is_object() ? properties : nlohmann::json::object()}},
        std::nullopt);
}

bool BundleWriter::HasRecord(const std::string& name, AssetKind kind) const {
    const std::string key = ToLowerAscii(name);
    for (const nlohmann::json& r : records_)
        if (r.value("kind", "") == AssetKindName(kind) && ToLowerAscii(r.value("name", "")) == key)
            return true;
    return false;
}

// A record whose kind text AssetKindFromName does not know is passed over and the search goes on.
std::optional<AssetKind> BundleWriter::KindOf(const std::string& name) const {
    const std::string key = ToLowerAscii(name);
    AssetKind kind;
    for (const nlohmann::json& r : records_)
        if (ToLowerAscii(r.value("name", "")) == key && AssetKindFromName(r.value("kind", ""), kind))
            return kind;
    return std::nullopt;
}

void BundleWriter::AddMaterial(const std::string& name, const nlohmann::json& doc) {
    AddMaterial(name, doc.value("shader", ""), doc.value("properties", nlohmann::json::object()));
    // The overload called above has just appended the material, so records_.back() is that record.
    for (const char* key : {"renderQueue", "blend", "cull"})
        if (doc.contains(key)) records_.back()[key] = doc[key];
}

void BundleWriter::AddManifest(const BundleManifest& manifest) {
    Add({{"name", manifest.GetName()}, {"kind", AssetKindName(AssetKind::Manifest)}},
        manifest.ToJson().dump());
}

std::optional<std::string> BundleWriter::Build(std::string* error) const {
    nlohmann::json index = {{"format", bundle_format::kFormatTag},
                            {"version", bundle_format::kIndexVersion},
                            {"name", name_},
                            {"scenes", scenes_},
                            {"assets", records_}};
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(payloads_.size() + 1);
    entries.emplace_back(bundle_format::kIndexEntry, index.dump());
    // Payloads are copied, not moved, because Build is const and may be called again.
    for (const auto& [entry, bytes] : payloads_)
        entries.emplace_back(entry, bytes);
    // What the client would refuse to read is not written.
    for (const auto& [entry, bytes] : entries)
        if (bytes.size() > content_limits::kMaxEntryBytes) {
            if (error)
                *error =
                    "its entry " + entry + " holds " +
                    content_limits::TooLarge(bytes.size(), content_limits::kMaxEntryBytes, "a bundle entry");
            return std::nullopt;
        }
    return BuildZip(entries, error);
}

}  // namespace engine
