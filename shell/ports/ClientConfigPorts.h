#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/package/PkgCustomCfg.h"

namespace engine {
class Component;
class Sprite;
}  // namespace engine

namespace shell {

// The client configuration as the package customisation uses it: whether the package files are
// stored enciphered (a file key and IV set), their stored names, the file cipher, and the record
// the package settings go into. The default holds that record itself and knows no cipher.
class ClientConfigPort {
  public:
    virtual ~ClientConfigPort() = default;
    virtual bool CheckFileIsEncryptor() { return false; }
    virtual std::optional<std::string> GetEncryptorExtraFileName() { return std::nullopt; }
    virtual std::optional<std::string> GetEncryptorPkgCustomCfgFileName() { return std::nullopt; }
    // The plain text of an enciphered file (Base64 text of Triple DES, CBC, PKCS#7 under the file
    // key and IV); none when it does not decipher.
    virtual std::optional<std::string> DecryptorByBytes(std::string_view) { return std::nullopt; }
    // The package part of ResourceClientInfo.
    virtual PackageClientInfo& ResourceClientInfo() { return info_; }
    // Called after the package settings changed the record.
    virtual void ResourceClientInfoChanged() {}

  private:
    PackageClientInfo info_;
};

// The UI image's override picture, as the package customisation sets it.
class UiImagePort {
  public:
    virtual ~UiImagePort() = default;
    // False when the image cannot take it (no UI layer: logged).
    virtual bool SetOverrideSprite(engine::Component* image, std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace shell
