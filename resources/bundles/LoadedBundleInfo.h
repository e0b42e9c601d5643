#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "resources/bundles/BundleTypes.h"

namespace engine {
class AssetBundle;
class BundleOpenRequest;
}  // namespace engine

class LoadedAB;

// One bundle being opened: where its file is (built in or downloaded), under which file name, the
// running open, its dependencies (variants resolved) and the callers waiting for it.
class LoadedBundleInfo {
  public:
    LoadedBundleInfo(const std::string& name, const std::string& holder, ABReleaseType type,
                     BundleLoadedCallback callback);
    ~LoadedBundleInfo();

    void AddCallback(BundleLoadedCallback callback);
    // The open has finished, successfully or not.
    bool IsDone() const;
    // The opened bundle; none while running or when the open failed.
    engine::AssetBundle* OpenedBundle() const;
    // Takes the record out (none when the open failed) and hands over the callbacks.
    std::unique_ptr<LoadedAB> Finish(std::vector<BundleLoadedCallback>& callbacks);
    // Hands over the callbacks without a record (a failed open).
    std::vector<BundleLoadedCallback> TakeCallbacks();

    const std::string& ABName() const { return m_sABName; }
    const std::vector<std::string>& Dependencies() const { return m_kDependencies; }
    // The reason the open could not start (a refused name, a missing map entry); empty otherwise.
    const std::string& Error() const { return m_sError; }

    // Opens from a folder address ending in "/"; none (with the reason in *error) when the open
    // cannot start.
    static std::shared_ptr<engine::BundleOpenRequest> OpenBundleAsync(const std::string& folder,
                                                                      const std::string& name,
                                                                      std::string* error = nullptr);
    static engine::AssetBundle* OpenBundle(const std::string& folder, const std::string& name,
                                           std::string* error = nullptr);
    // The built-in file name of a bundle: itself unless bundle names are mapped; none (with the
    // reason in *error) when the map lacks it.
    static std::optional<std::string> MapBundleFileName(const std::string& name,
                                                        std::string* error = nullptr);
    // The name map's text: a JSON object of texts (bundle name to file name); none (with the
    // reason) for anything else.
    static std::optional<std::unordered_map<std::string, std::string>> ParseNameMap(
        std::string_view text, std::string* error = nullptr);
    // Forgets the file name map (read again on the next mapped open).
    static void ClearNameMap();

    static constexpr const char* NameMapFile = "ABDESNameDict.json";

  private:
    static std::optional<std::string> FilePath(const std::string& folder, const std::string& name,
                                               bool& builtIn, std::string* error);

    std::string m_sABName;
    std::shared_ptr<engine::BundleOpenRequest> m_kCreateRequest;
    std::string m_sDependenciesBy;
    std::vector<std::string> m_kDependencies;
    std::vector<BundleLoadedCallback> m_kCallback;
    ABReleaseType m_eReleaseType;
    std::string m_sError;

    static inline std::unordered_map<std::string, std::string> s_kABNameDict;
};
