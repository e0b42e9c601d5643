#include "engine/assets/BundleWriter.h"

#include <zip.h>

#include <cstring>

namespace engine {
namespace {

nlohmann::json ShapeJson(const SpriteShape& s) {
    return {{"rect", {s.rect.x, s.rect.y, s.rect.width, s.rect.height}},
            {"pivot", {s.pivot.x, s.pivot.y}},
            {"border", {s.border.x, s.border.y, s.border.z, s.border.w}},
            {"pixelsPerUnit", s.pixelsPerUnit}};
}

}  // namespace

size_t BundleWriter::Add(nlohmann::json record, std::optional<std::string> payload) {
    size_t index = records_.size();
    if (payload) {
        std::string entry = "a/" + std::to_string(index);
        record["entry"] = entry;
        payloads_.emplace_back(std::move(entry), std::move(*payload));
    }
    records_.push_back(std::move(record));
    return index;
}

void BundleWriter::AddText(const std::string& name, std::string bytes) {
    Add({{"name", name}, {"kind", AssetKindName(AssetKind::Text)}}, std::move(bytes));
}

void BundleWriter::AddJson(AssetKind kind, const std::string& name, const nlohmann::json& doc) {
    Add({{"name", name}, {"kind", AssetKindName(kind)}}, doc.dump());
}

size_t BundleWriter::AddTexture(const std::string& name, std::string png) {
    return Add({{"name", name}, {"kind", AssetKindName(AssetKind::Texture)}}, std::move(png));
}

void BundleWriter::AddSprite(const std::string& name, size_t texture, const SpriteShape& shape) {
    nlohmann::json r = ShapeJson(shape);
    r["name"] = name;
    r["kind"] = AssetKindName(AssetKind::Sprite);
    r["texture"] = texture;
    Add(std::move(r), std::nullopt);
}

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
    if (samples.empty()) {
        Add(std::move(r), std::nullopt);
        return;
    }
    // Little-endian 32-bit floats, the byte order of every target.
    std::string bytes(samples.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    Add(std::move(r), std::move(bytes));
}

void BundleWriter::AddMaterial(const std::string& name, const std::string& shader,
                               const nlohmann::json& properties) {
    Add({{"name", name},
         {"kind", AssetKindName(AssetKind::Material)},
         {"shader", shader},
         {"properties", properties.is_object() ? properties : nlohmann::json::object()}},
        std::nullopt);
}

void BundleWriter::AddManifest(const BundleManifest& manifest) {
    Add({{"name", manifest.GetName()}, {"kind", AssetKindName(AssetKind::Manifest)}},
        manifest.ToJson().dump());
}

std::optional<std::string> BundleWriter::Build(std::string* error) const {
    auto fail = [&](zip_error_t* err) -> std::optional<std::string> {
        if (error) *error = zip_error_strerror(err);
        return std::nullopt;
    };
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) return fail(&err);
    zip_t* za = zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        std::optional<std::string> r = fail(&err);
        zip_error_fini(&err);
        return r;
    }
    zip_source_keep(src);

    nlohmann::json index = {{"format", bundle_format::kFormatTag},
                            {"version", bundle_format::kIndexVersion},
                            {"name", name_},
                            {"scenes", scenes_},
                            {"assets", records_}};
    const std::string indexText = index.dump();
    bool ok = true;
    auto addEntry = [&](const std::string& entry, const std::string& bytes) {
        zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        zip_int64_t at = s ? zip_file_add(za, entry.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            if (s) zip_source_free(s);
            ok = false;
            return;
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(at), 315532800, 0);  // 1980-01-01, fixed
    };
    addEntry(bundle_format::kIndexEntry, indexText);
    for (const auto& [entry, bytes] : payloads_)
        if (ok) addEntry(entry, bytes);
    if (!ok) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        if (error) *error = why;
        return std::nullopt;
    }
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        if (error) *error = why;
        return std::nullopt;
    }
    std::string out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            if (zip_source_read(src, out.data(), out.size()) != size) out.clear();
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    if (out.empty()) {
        if (error) *error = "could not read back the archive";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
