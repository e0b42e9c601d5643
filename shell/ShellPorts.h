#pragma once
// The shell is the lowest program library: every call it makes into a library above it goes
// through one of these slots (shell::Port<I>), installed by that library's Install...Services()
// from the composition layer. Libraries between the shell and the one that fills a slot may call it
// too; a library that can include the implementation calls it directly instead. Each interface is
// a concrete class whose virtual operations hold the behaviour without that library.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"
#include "shell/package/PkgCustomCfg.h"

namespace engine {
class Object;
class SceneObject;
class Sprite;
}  // namespace engine

// The two kinds of waiting panel.
enum class FloatType : int32_t { NETCONNECTING = 0, NORMALWAITTING = 1 };

namespace shell {

class ScriptFunction;

// ---- configuration (config) ----

// The localised texts and the language choice.
class LanguagePort {
  public:
    // Text kinds the shell reads (the numbers of the localisation's TextType).
    static constexpr int32_t kInterface = 0;
    static constexpr int32_t kHint = 1;

    virtual ~LanguagePort() = default;
    // The text of a kind and id; none without the string tables.
    virtual std::optional<std::string> GetFromFile(int32_t /*textType*/, int32_t /*id*/) {
        return std::nullopt;
    }
    // Lets the language service drop its cached tables.
    virtual void DropCache() {}
    // The current language variant ("cn", "en" ...).
    virtual std::string Variant() { return {}; }
    // A built-in launcher text by code; none without the table.
    virtual std::optional<std::string> LauncherText(int /*code*/) { return std::nullopt; }
};

// Texts of the server and configuration files that scripts read. They may throw; the shell logs
// the failure and hands scripts the empty text.
class ServerConfigPort {
  public:
    virtual ~ServerConfigPort() = default;
    // The name of the game server with that id in the server list; none when it is not there.
    virtual std::optional<std::string> ServerName(int32_t /*id*/) { return std::nullopt; }
    virtual std::string DebugFileContent() { return {}; }
    virtual std::string PackageConfigContent() { return {}; }
};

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

// ---- device tools (device) ----

// The sensitive-word filter, filled from the content's word tables. Without it no word is forbidden
// and every character is allowed, but no name is valid: a name check fails closed while no filter
// is loaded.
class WordFilterPort {
  public:
    virtual ~WordFilterPort() = default;
    virtual void Load() {}
    virtual void Release() {}
    // Whether a filter is loaded (between Load and Release).
    virtual bool Loaded() { return false; }
    virtual bool HasBadWord(const std::u16string& /*text*/) { return false; }
    virtual std::u16string Replace(std::u16string text, char16_t /*mask*/) { return text; }
    // Whether a UTF-16 code unit lies in one of the filter's allowed ranges.
    virtual bool IsAllowed(char16_t /*unit*/) { return true; }
};

// The device tool as the game manager and the start-up use it.
class DeviceToolPort {
  public:
    virtual ~DeviceToolPort() = default;
    // Applies the stored screen resolution again (after a resume).
    virtual void ReapplyStoredResolution() {}
    // Sets the rendering resolution level (1 to 4).
    virtual void ResolutionLevel(int32_t /*level*/) {}
};

// The extended stored preferences (PlayerPrefsX) the notices and the login records use. The
// default keeps them in the engine's stored preferences in the same forms: texts as they are, the
// moment as the decimal count of 100-nanosecond ticks of local time since 1 January of year 1.
class PlayerPrefsXPort {
  public:
    virtual ~PlayerPrefsXPort() = default;
    // The stored text (compact JSON for Set's values); none when the key is absent.
    virtual std::optional<std::string> Get(const std::string& key);
    virtual void Set(const std::string& key, const std::string& json);
    virtual void DeleteKey(const std::string& key);
    // Records the present local moment under the key.
    virtual void SaveNowTickByKey(const std::string& key);
    // True when no moment is stored, or the midnight after the stored moment has passed; a stored
    // value that does not read as a moment counts as the same day.
    virtual bool ChecIsNewDayByKey(const std::string& key);
};

// ---- network client and SDK bridge (net) ----

// The server's clocks: device UTC and local milliseconds since 1970-01-01 plus the offsets taken
// from the server, truncated. Without the network client the offsets are 0.
class ServerClockPort {
  public:
    virtual ~ServerClockPort() = default;
    virtual uint64_t ServerUtcMs();
    virtual uint64_t ServerLocalMs();
};

// The platform SDK bridge as the shell uses it. Without it no channel is set and nothing is
// requested.
class SdkPort {
  public:
    virtual ~SdkPort() = default;
    // The SDK's two logout requests.
    virtual bool LogoutRequested() { return false; }
    virtual bool SecondLogoutRequested() { return false; }
    // Resets the bridge's state, which clears both requests.
    virtual void ResetState() {}
    virtual void ClearSecondLogoutRequest() {}
    // Starts the channel payment; the SDK calls the function later.
    virtual void PayItem(const std::string& /*item*/, std::shared_ptr<ScriptFunction> /*callback*/) {}
    virtual void OnBuyPrivilege() {}
    // The channel the SDK reported, 0 while none.
    virtual int32_t GetSDKChannel() { return 0; }
    // The channel id of the SDK parameter bag.
    virtual int32_t ChannelID() { return 0; }
};

// One try of a file download from a list of base addresses (the network layer's downloader makes
// its own attempts, waits and time-outs inside it).
class FileDownload {
  public:
    virtual ~FileDownload() = default;
    // Fetches file (appended to a base address); the routine ends when the try is over.
    virtual engine::Routine Download(std::string file) = 0;
    // Empty (or none) on success.
    virtual std::optional<std::string> Error() const = 0;
    virtual const std::string& Bytes() const = 0;
};

// Makes the downloader of one try. The default makes one GET per try through the platform's web
// requests, with a stall time-out.
class HttpDownloaderPort {
  public:
    virtual ~HttpDownloaderPort() = default;
    virtual std::unique_ptr<FileDownload> Create(std::vector<std::string> baseUrls);
};

// ---- resources (resources) ----

// The resource facade (ResourceManager) as the shell uses it. Without the resource layer there is
// no resource base to wait for: nothing reports loaded, and a load request is answered at once.
class ResourceManagerPort {
  public:
    virtual ~ResourceManagerPort() = default;
    // The facade's component, created on first use (LuaHelper.GetResManager); none without one.
    virtual engine::Object* GetInst() { return nullptr; }
    virtual bool ResourceLoadOk() { return false; }
    // Loads the resource base, then calls onLoaded (at once when it is loaded already).
    virtual void LoadResource(std::function<void()> onLoaded) {
        if (onLoaded) onLoaded();
    }
    // The facade's class-wide reset (pending requests, pools of the resource layer).
    virtual void Reset() {}
};

// The asset bundle module as the game manager's reset uses it.
class BundleModulePort {
  public:
    virtual ~BundleModulePort() = default;
    // AssetBundleModule.GetInst gives a live instance.
    virtual bool HasInstance() { return false; }
    virtual bool IsLoadingAB() { return false; }
    virtual void AssetBundleModuleReset() {}
};

// The resource update (ResourceUpdateModule) as the shell and the network handlers use it.
class ResourceUpdatePort {
  public:
    virtual ~ResourceUpdatePort() = default;
    // Review builds skip the update and keep the waiting panel silent.
    virtual bool ReviewMode() { return false; }
    // Closes the resource update module once the client enters the game.
    virtual void ReleaseModule() {}
};

// ---- the UI root (ui) ----

// The UI root's camera (UIManager.UICamera), as the shell's accessors give it to scripts.
class UiCameraPort {
  public:
    virtual ~UiCameraPort() = default;
    virtual engine::Object* GetUICamera() { return nullptr; }
};

// ---- the script host (script) ----

// The panel manager (PanelManager) as the shell uses it.
class PanelManagerPort {
  public:
    virtual ~PanelManagerPort() = default;
    // PanelManager.GetInst with no host object; none without the panels.
    virtual engine::Object* GetInst() { return nullptr; }
    virtual void Clear() {}
    // Creates the panel of a template path and hands its object over when it arrives (never
    // without the panels).
    virtual void CreatePanel(const std::string& /*path*/, bool /*isLocal*/,
                             std::function<void(engine::SceneObject*)> /*onCreated*/) {}
    // Closes a panel made by CreatePanel; keepResource leaves its asset loaded. Without the panels
    // the object is destroyed at the end of the frame.
    virtual void ClosePanelUI(engine::SceneObject* panel, bool keepResource);
};

// ---- the login flow and the system panels (login) ----

// The login manager and its record, as the game manager uses them.
class LoginManagerPort {
  public:
    virtual ~LoginManagerPort() = default;
    virtual void Logout() {}
    // Goes back to the launcher's update check (after a long pause).
    virtual void JumpToCheckUpdate() {}
    // LoginRecord.ResetRecord.
    virtual void ResetRecord() {}
};

// The waiting panel manager (UI_Waiting_Panel_Manager).
class WaitingPanelPort {
  public:
    virtual ~WaitingPanelPort() = default;
    // The single manager (a plain object of the login library), created when absent, as scripts
    // receive it; nil without the panels.
    virtual ScriptValue GetInstance() { return {}; }
    virtual void SetForceSilentMode(bool) {}
    virtual void SetReconnectSilentMode(bool) {}
    virtual void ShowUI(FloatType) {}
    // The two-argument ShowUI: the panel after a delay in seconds.
    virtual void ShowUIAfter(FloatType, float /*delay*/) {}
    virtual void HideUI(FloatType) {}
};

// The fade manager (UI_FadeInOut_Manager).
class FadePort {
  public:
    virtual ~FadePort() = default;
    virtual bool Exists() { return false; }
    // The fade service (a plain object of the login library) as scripts receive it; nil without it.
    virtual ScriptValue GetInst() { return {}; }
    virtual void CloseUI() {}
};

// One message box. The service suppresses a box whose content it is already showing or keeping
// (suppressDuplicate) and keeps a box that this one displaces for later (keepDisplaced).
struct MessageBoxRequest {
    std::string title;
    std::string content;
    bool showCancel = false;
    std::string okText;
    std::string cancelText;
    bool suppressDuplicate = false;
    bool keepDisplaced = false;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

// The message box service (MessageBoxManager).
class MessageBoxPort {
  public:
    virtual ~MessageBoxPort() = default;
    // False when no box is shown: suppressed as a duplicate, or no service (logged here).
    virtual bool ShowMessageBox(const MessageBoxRequest& request);
    virtual void CloseMessageBox() {}
    // Closes the box shown and forgets every box waiting behind it.
    virtual void CloseAll() {}
};

// ---- the scenes (scenes) and the battle presentation (battle) ----

// The single scene controllers of the town, guild hall and home scenes, as the shell's accessors
// give them to scripts; none while no such scene is loaded.
class SceneControlsPort {
  public:
    virtual ~SceneControlsPort() = default;
    virtual engine::Object* GetGameTownSceneControl() { return nullptr; }
    virtual engine::Object* GetGameTownShaderControl() { return nullptr; }
    virtual engine::Object* GetHomeSceneControl() { return nullptr; }
    virtual engine::Object* GetGuildSceneControl() { return nullptr; }
};

// The UI model display (ShowCharacterModel) of the render effects.
class CharacterModelPort {
  public:
    virtual ~CharacterModelPort() = default;
    virtual engine::Object* GetShowCharacterModel() { return nullptr; }
};

// The dialogue manager (DialogueMgr) of the actor presentation.
class DialoguePort {
  public:
    virtual ~DialoguePort() = default;
    virtual engine::Object* GetDialogueMgr() { return nullptr; }
};

}  // namespace shell
