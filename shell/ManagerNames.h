#pragma once

// The names the managers are registered and looked up under. Five differ from their class names
// ("TimeManager", "UserInput", "AudioMgr", "BundleManager", "SceneScheduler"); lookups rely on
// these exact texts.
class ManagerNames {
  public:
    static constexpr const char* LuaManager = "LuaManager";
    static constexpr const char* GameManager = "GameManager";
    static constexpr const char* TimeManager = "TimeManager";
    static constexpr const char* PanelManager = "PanelManager";
    static constexpr const char* ResourceManager = "ResourceManager";
    static constexpr const char* UserInput = "UserInput";
    static constexpr const char* AudioMgr = "AudioMgr";
    static constexpr const char* BundleManager = "BundleManager";
    static constexpr const char* LoginManager = "LoginManager";
    static constexpr const char* SceneScheduler = "SceneScheduler";
    static constexpr const char* DownloadManager = "DownloadManager";
};
