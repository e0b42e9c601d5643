#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "resources/update/AssetBundleMD5.h"
#include "resources/update/ClientVersionType.h"

class VerifyList;

// The result of checking one bundle against the server's list (0 and 1 are never produced).
enum class ABFileMD5State : int32_t { Same = 2, Different = 3, NoLocalRecord = 4, NotOnServer = 5 };

// The first kind compares file MD5s; the second kind (content check) compares content
// fingerprints, so a bundle rebuilt with the same contents is not downloaded again.
enum class ABCheckKind { File, Content };

// A list of bundle names in order with hashed membership (the read lists are asked for every
// bundle load).
class NameList {
  public:
    void Add(std::string name);
    // Adds the name when it is not there yet.
    bool AddUnique(std::string name);
    bool Contains(std::string_view name) const { return set_.find(name) != set_.end(); }
    const std::vector<std::string>& Names() const { return names_; }
    size_t Size() const { return names_.size(); }
    bool Empty() const { return names_.empty(); }
    void Clear();
    // Appends every name of other, then empties it.
    void TakeAll(NameList& other);

  private:
    std::vector<std::string> names_;
    std::unordered_set<std::string, TransparentStringHash, std::equal_to<>> set_;
};

// The three file lists the decisions rest on, and the cache platform folder (for a bundle that
// has no verify record, its cached file is hashed).
struct BundleLists {
    const ABFileList& server;
    const ABFileList& builtIn;
    const ABFileList& verify;
    std::string cacheFolder;
};

// The decisions for every bundle of the server's list, as functions over explicit inputs; the
// resource update module holds the lists and flags and calls them.
class BundleClassification {
  public:
    // Downloads of this many bytes or more ask the player first (when an update notice exists).
    static constexpr int64_t kAskThresholdBytes = 1048576;

    // The content check when the persistent data folder holds "ab.tmp" or download_ab_v2 is 1.
    static ABCheckKind ChooseCheckKind(const std::string& persistentDataPath, int32_t downloadAbV2);

    // The text from the last "." to the end, or "" without a ".".
    static std::string GetFileExtension(std::string_view name);

    // GetServerBundleNames: the server list's names in order, without every name whose extension
    // is not exactly ".bndl" or ".vbdl" (the bundle module's extension) and contains neither
    // variant name (other languages' and configurations' bundles).
    static std::vector<std::string> GetServerBundleNames(const ABFileList& server,
                                                         std::string_view languageVariantName,
                                                         std::string_view configVariantName);

    // The first kind: the local MD5 is the built-in record's, or (fromVerifyList) the verify
    // record's, or the cached file's when the verify list has no record.
    static ABFileMD5State CheckABFileMD5State(const BundleLists& lists, const std::string& name,
                                              bool fromVerifyList);
    // The second kind: Same when the content fingerprints match, whatever the file MD5s say.
    static ABFileMD5State CheckABFileMD5StateV2(const BundleLists& lists, const std::string& name,
                                                bool fromVerifyList);
    // The check of the active kind gives Same.
    static bool CheckABFileExistAndMD5(const BundleLists& lists, ABCheckKind kind, const std::string& name,
                                       bool fromVerifyList);

    struct LocalInputs {
        ClientVersionType clientVersionType = ClientVersionType::None;
        bool isMiniClient = false;
        bool reviewMode = false;
        ABCheckKind kind = ABCheckKind::File;
        std::string platformName;         // the platform manifest's name
        std::string languageVariant;      // the current language's variant code (bundle suffix "." + code)
        std::string languageVariantName;  // the variant names kept bundle names may contain
        std::string configVariantName;
    };
    struct LocalResult {
        std::vector<std::string> keptNames;
        NameList loadFromSPath;
        NameList loadFromDPath;
        NameList needUpdate;
        int addNum = 0;
        int updateNum = 0;
    };
    // CheckLocalPathABFileList: sorts the kept server names into read from the built-in folder,
    // read from the cache, and download; logs the summary line.
    static LocalResult CheckLocalPathABFileList(const BundleLists& lists, const LocalInputs& in);

    enum class PatchOutcome {
        NotReady,  // no manifest, or the file list is not verified: nothing changes, nothing starts
        Continue,  // below the threshold: the download may start at once
        Large,     // the threshold or more: ask with the update notice, or go on as if confirmed
    };
    struct PatchInputs {
        const NameList& needUpdate;
        ClientVersionType clientVersionType = ClientVersionType::None;
        bool hasManifest = false;
        bool fileListMd5Ok = false;
    };
    struct PatchPlan {
        PatchOutcome outcome = PatchOutcome::NotReady;
        std::vector<std::string> patchList;
        int64_t needDownLoadAllSize = 0;  // 64-bit: totals of 2 GiB and more stay exact
        float sizeInMB = 0;
        int addNum = 0;
        int updateNum = 0;
    };
    // CheckPatchABFileDiff without its effects: the patch list, the total and what to do next.
    static PatchPlan CheckPatchABFileDiff(const BundleLists& lists, const PatchInputs& in);

    // AddToFileTxtVerify: records a finished bundle (the cached file's length and MD5, the server's
    // content fingerprint). A name that is no safe relative path, or whose file is missing, is
    // logged and recorded nowhere. False when nothing was recorded.
    static bool AddToFileTxtVerify(VerifyList& verify, const ABFileList& server,
                                   const std::string& cacheFolder, const std::string& name);

    struct ReadPathInputs {
        const NameList& loadFromSPath;
        const NameList& loadFromDPath;
        ClientVersionType clientVersionType = ClientVersionType::None;
        bool hasManifest = false;
        std::string platformName;
        std::string sPathUrl;
        std::string dPathUrl;
    };
    // GetDataReadPath: the root folder to read a bundle from; "" (logged) without a manifest.
    static std::string GetDataReadPath(const ReadPathInputs& in, const std::string& name);

    enum class ManifestChoice { None, SPath, DPath };
    // GetMainBundleManifest: which manifest the bundle module uses; logs when that one is missing.
    static ManifestChoice GetMainBundleManifest(ClientVersionType type, bool isMiniClient,
                                                bool hasSPathManifest, bool hasDPathManifest);
};
