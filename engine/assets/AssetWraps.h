#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void MaterialWrap(Registrar& r);
// ZarvoEngine.DataAsset: the base of the program's configuration assets.
void DataAssetWrap(Registrar& r);
// ZarvoEngine.AudioClip.
void AudioClipWrap(Registrar& r);

}  // namespace engine::lua
