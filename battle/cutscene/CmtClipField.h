/*
 * Builds the component field that loads and saves a command's animation clip under "m_kAnimClip",
 * taking either a reference to an asset or a whole clip document written inline.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AssetReference.h"
#include "engine/world/ComponentFields.h"

namespace cmt_clip_field {

// A command's clip, carried inline as a clip document (the "anim" kind of docs/bundle-format.md);
// null for none.
template <class T>
engine::ComponentField ClipField(std::shared_ptr<engine::AnimationClip> T::*member, std::string clipName) {
    return engine::fields::Coded(
        "m_kAnimClip", member,
        [clipName](const nlohmann::json& j) -> std::shared_ptr<engine::AnimationClip> {
            if (j.is_null()) return nullptr;
            if (engine::IsAssetReference(j))
                return engine::fields::ReadAsset<engine::AnimationClip>(j, "m_kAnimClip");
            // Only an inline document is parsed with clipName; a referenced asset is read without
            // it.
            return engine::ParseClip(clipName, j);
        },
        [](const std::shared_ptr<engine::AnimationClip>& clip) {
            // A reference is preferred when there is one; otherwise the clip is written inline,
            // and a null clip becomes JSON null.
            nlohmann::json ref = engine::fields::WriteAsset(clip);
            return !ref.is_null() ? ref : clip ? engine::ClipToJson(*clip) : nlohmann::json();
        });
}

}  // namespace cmt_clip_field
