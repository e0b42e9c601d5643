/*
 * Decides for each bundle whether to load it from the built-in folder (SPath), from the download
 * folder (DPath), or to download it. CheckLocalPathABFileList sorts the server's bundle names by
 * comparing the built-in and verify lists with the server list. CheckPatchABFileDiff turns the
 * names that need an update into a download plan with its total size, and AddToFileTxtVerify
 * records a file once it is in the cache. GetDataReadPath later answers from the sorted name
 * lists. The list contents come in as arguments, so the file lists must be read before these
 * checks run.
 */
#include "resources/update/BundleClassification.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/text/Format.h"
#include "resources/update/UpdateFiles.h"
#include "resources/update/VerifyList.h"
#include "shell/DebugLog.h"

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

bool IsServerUpdate(ClientVersionType type) {
    return type == ClientVersionType::SPathToServerNew || type == ClientVersionType::DPathToServerNew;
}

}  // namespace

// The set receives a copy before the name is moved into the vector; the other order would insert
// an emptied string. A repeated name appears again in the ordered names but only once in the set.
void NameList::Add(std::string name) {
    set_.insert(name);
    names_.push_back(std::move(name));
}

bool NameList::AddUnique(std::string name) {
    if (Contains(name)) return false;
    Add(std::move(name));
    return true;
}

void NameList::Clear() {
    names_.clear();
    set_.clear();
}

// Goes through Add, so names that both lists hold are repeated and not merged. The source is
// cleared because its strings have been moved from.
void NameList::TakeAll(NameList& other) {
    for (auto& name : other.names_)
        Add(std::move(name));
    other.Clear();
}

// Content checking is chosen by the setting or by a marker file in the persistent folder; without
// a persistent path the marker is not looked for.
ABCheckKind BundleClassification::ChooseCheckKind(const std::string& persistentDataPath,
                                                  int32_t downloadAbV2) {
    if (downloadAbV2 == 1) return ABCheckKind::Content;
    if (!persistentDataPath.empty() &&
        engine::files::Exists(persistentDataPath + std::string(UpdateFiles::ContentCheckMarker)))
        return ABCheckKind::Content;
    return ABCheckKind::File;
}

// The result includes the dot: "ui/main.vbdl" gives ".vbdl", and a name without a dot gives an
// empty string.
std::string BundleClassification::GetFileExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::vector<std::string> BundleClassification::GetServerBundleNames(const ABFileList& server,
                                                                    std::string_view languageVariantName,
                                                                    std::string_view configVariantName) {
    std::vector<std::string> names;
    names.reserve(server.Size());
    for (const std::string& name : server.Keys()) {
        const std::string ext = GetFileExtension(name);
        // The bundle module names its bundles ".vbdl"; the update's own files are ".bndl".
        if (ext == ".bndl" || ext == ".vbdl" || ext.find(languageVariantName) != std::string::npos ||
            ext.find(configVariantName) != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Compares file MD5s. The local side is the built-in list or, with fromVerifyList, the verify
// list, falling back to the cached file itself when that list has no record. A missing local side
// is reported before a missing server record, so a name absent from both gives NoLocalRecord.
ABFileMD5State BundleClassification::CheckABFileMD5State(const BundleLists& lists, const std::string& name,
                                                         bool fromVerifyList) {
    std::string local;
    std::optional<std::string> cachedFile;  // hashed only once the server's record is known
    if (!fromVerifyList) {
        const AssetBundleMD5* record = lists.builtIn.Find(name);
        if (!record) return ABFileMD5State::NoLocalRecord;
        local = record->MD5;
    } else if (const AssetBundleMD5* record = lists.verify.Find(name)) {
        local = record->MD5;
    } else {
        cachedFile = engine::files::JoinInsideStrict(lists.cacheFolder, name);
        if (!cachedFile || !engine::files::Exists(*cachedFile)) return ABFileMD5State::NoLocalRecord;
    }
    const AssetBundleMD5* server = lists.server.Find(name);
    if (!server) return ABFileMD5State::NotOnServer;
    // Hashing reads the whole file, so it waits until there is a server MD5 to compare with. A
    // file that cannot be hashed counts as having no local record.
    if (cachedFile) {
        auto md5 = engine::FileMd5Hex(*cachedFile);
        if (!md5) return ABFileMD5State::NoLocalRecord;
        local = std::move(*md5);
    }
    return server->MD5 == local ? ABFileMD5State::Same : ABFileMD5State::Different;
}

// Compares the content fingerprints; a different file MD5 is only logged. A bundle rebuilt with
// the same fingerprint but other bytes therefore counts as Same and is not downloaded again.
ABFileMD5State BundleClassification::CheckABFileMD5StateV2(const BundleLists& lists, const std::string& name,
                                                           bool fromVerifyList) {
    static const AssetBundleMD5 kNoRecord;
    const AssetBundleMD5* local = nullptr;
    if (!fromVerifyList) {
        local = lists.builtIn.Find(name);
        if (!local) return ABFileMD5State::NoLocalRecord;
    } else {
        local = lists.verify.Find(name);
        if (!local) {
            engine::Log::Error("[CheckABFileMD5StateV2]state error");
            // The empty record lets the comparison and its logging go on without a null pointer,
            // so a server record with a fingerprint comes out as Different.
            local = &kNoRecord;
        }
    }
    const AssetBundleMD5* server = lists.server.Find(name);
    if (!server) return ABFileMD5State::NotOnServer;
    const bool contentSame = server->assetsMD5 == local->assetsMD5;
    const bool fileSame = server->MD5 == local->MD5;
    if (!contentSame || !fileSame) {
        engine::Log::Info(
            engine::Format("[CheckABFileMD5StateV2]file:{0} ,ServerAssetsMD5:{1} ,ClientAssetsMD5:{2}, {3}",
                           {name, server->assetsMD5, local->assetsMD5, TrueFalse(contentSame)}));
        engine::Log::Info(engine::Format("[CheckABFileMD5StateV2]file:{0} ,ServerMD5:{1} ,ClientMD5:{2}, {3}",
                                         {name, server->MD5, local->MD5, TrueFalse(fileSame)}));
        // Integer division drops the fraction: 5,767,168 bytes, which is 5.5 MiB, is logged as 5M.
        engine::Log::Info(engine::Format("[CheckABFileMD5StateV2]size:{0}M", {server->size / 1024 / 1024}));
    }
    return contentSame ? ABFileMD5State::Same : ABFileMD5State::Different;
}

bool BundleClassification::CheckABFileExistAndMD5(const BundleLists& lists, ABCheckKind kind,
                                                  const std::string& name, bool fromVerifyList) {
    const ABFileMD5State state = kind == ABCheckKind::Content
                                     ? CheckABFileMD5StateV2(lists, name, fromVerifyList)
                                     : CheckABFileMD5State(lists, name, fromVerifyList);
    return state == ABFileMD5State::Same;
}

// Tries each server name against the built-in list first, then the verify list, and otherwise
// treats it as new. A built-in bundle that is out of date but has a matching verify record is
// loaded from DPath and needs no download.
BundleClassification::LocalResult BundleClassification::CheckLocalPathABFileList(const BundleLists& lists,
                                                                                 const LocalInputs& in) {
    LocalResult out;
    const bool builtInCurrent = in.clientVersionType == ClientVersionType::SPathNew;
    // The platform name is itself a bundle name, the one that holds the manifest, and is placed by
    // version type without any MD5 check.
    if (!in.isMiniClient && builtInCurrent)
        out.loadFromSPath.Add(in.platformName);
    else
        out.loadFromDPath.Add(in.platformName);

    out.keptNames = GetServerBundleNames(lists.server, in.languageVariantName, in.configVariantName);
    const std::string languageSuffix = "." + in.languageVariant;
    for (const std::string& name : out.keptNames) {
        // When the built-in version is the current one, being listed is enough and the MD5
        // comparison is skipped.
        if (lists.builtIn.Contains(name) &&
            (builtInCurrent || CheckABFileExistAndMD5(lists, in.kind, name, false))) {
            out.loadFromSPath.Add(name);
        } else if (lists.verify.Contains(name)) {
            if (CheckABFileExistAndMD5(lists, in.kind, name, true)) {
                out.loadFromDPath.Add(name);
            } else {
                // A verify record that no longer matches the server counts as an update, while a
                // name with no usable local record counts as an addition.
                out.needUpdate.AddUnique(name);
                ++out.updateNum;
            }
        } else if (!in.reviewMode) {
            // With a current built-in version only bundles of the chosen language may be absent
            // and fetched later; another absent bundle is logged as an error.
            if (!builtInCurrent || name.ends_with(languageSuffix)) {
                out.needUpdate.AddUnique(name);
                ++out.addNum;
            } else {
                engine::Log::Error(engine::Format(
                    "SPathNew : CheckLocalPathABFileList==>[{0}] can't find in SPath.", {name}));
            }
        }
    }
    engine::Log::Info(
        engine::Format("=================CheckLocalPathABFileList OK: "
                       "Count[SPath:{0},DPath:{1},addNum:{2},updateNum:{3},all:{4}]"
                       "=================",
                       {out.loadFromSPath.Size(), out.loadFromDPath.Size(), out.addNum, out.updateNum,
                        out.keptNames.size()}));
    return out;
}

// Builds the download plan from the names that need an update. Without a manifest or a verified
// file list it returns early with an empty patch list, leaving the outcome at its default, so
// callers must not read that as a computed result.
BundleClassification::PatchPlan BundleClassification::CheckPatchABFileDiff(const BundleLists& lists,
                                                                           const PatchInputs& in) {
    PatchPlan plan;
    if (!in.hasManifest) {
        DebugLog::LogErrorFormat("AssetBundles.AssetBundleManager.AssetBundleManifestObject == null");
        return plan;
    }
    if (!in.fileListMd5Ok) {
        DebugLog::LogErrorFormat("CheckFileTxtMD5Ok == false, Error!");
        return plan;
    }
    if (!IsServerUpdate(in.clientVersionType) && in.needUpdate.Empty()) {
        DebugLog::LogErrorFormat("CheckLocalABFileDiff Error: ClientVersionType=[{0}]",
                                 ClientVersionTypeName(in.clientVersionType));
    } else {
        // The reference list only separates updates from additions in the counts. A client moving
        // from its built-in version to the server's is compared with the built-in list, others
        // with the verify list.
        const ABFileList& reference =
            in.clientVersionType == ClientVersionType::SPathToServerNew ? lists.builtIn : lists.verify;
        for (const std::string& name : in.needUpdate.Names()) {
            // The name joins the patch list before its record is looked up, so one without a
            // server record is still planned but adds nothing to the size.
            plan.patchList.push_back(name);
            const AssetBundleMD5* record = lists.server.Find(name);
            // The second lookup covers a list whose keys were stored with their quotation marks.
            if (!record) record = lists.server.Find("\"" + name + "\"");
            if (record)
                plan.needDownLoadAllSize = AssetBundleMD5::AddSize(plan.needDownLoadAllSize, record->size);
            else
                DebugLog::LogErrorFormat("m_ABFileList_Server Dic Error:[{0}] can't find", name);
            if (reference.Contains(name))
                ++plan.updateNum;
            else
                ++plan.addNum;
        }
        DebugLog::LogFormat(
            "----------------------CheckPatchABFileDiff "
            "List:addNum[{0}],updateNum[{1}]----------------------",
            plan.addNum, plan.updateNum);
    }
    // 1048576 is the bytes in one MiB, so 3,145,728 bytes give 3.0. The division is done in double
    // and narrowed only afterwards.
    plan.sizeInMB = static_cast<float>(static_cast<double>(plan.needDownLoadAllSize) / 1048576.0);
    // The comparison is strict, so a total exactly at the threshold is already Large.
    plan.outcome =
        plan.needDownLoadAllSize < kAskThresholdBytes ? PatchOutcome::Continue : PatchOutcome::Large;
    return plan;
}

// Records what is really on disk: MD5 and length are read from the cached file, and only the
// content fingerprint is taken from the server's record. If the path is refused or the file cannot
// be read, nothing is recorded and the result is false.
bool BundleClassification::AddToFileTxtVerify(VerifyList& verify, const ABFileList& server,
                                              const std::string& cacheFolder, const std::string& name) {
    auto path = engine::files::JoinInsideStrict(cacheFolder, name);
    if (!path) return false;
    if (!engine::files::Exists(*path)) {
        DebugLog::LogErrorFormat("AddToFileTxtVerify check file can't  find {0}", cacheFolder + "/" + name);
        return false;
    }
    auto md5 = engine::FileMd5Hex(*path);
    auto size = engine::files::Size(*path);
    if (!md5 || !size) return false;
    const AssetBundleMD5* record = server.Find(name);
    // Without a server record the fingerprint is stored empty.
    return verify.Record(name, *size, std::move(*md5), record ? record->assetsMD5 : std::string());
}

std::string BundleClassification::GetDataReadPath(const ReadPathInputs& in, const std::string& name) {
    // The manifest's own bundle is settled by version type alone, because it has to be readable
    // before there is a manifest to consult.
    if (name == in.platformName || name == in.platformName + std::string(UpdateFiles::TheNewString)) {
        const bool cached =
            in.clientVersionType == ClientVersionType::DPathNew || IsServerUpdate(in.clientVersionType);
        return cached ? in.dPathUrl : in.sPathUrl;
    }
    if (!in.hasManifest) {
        engine::Log::Error("[AssetBundleLoad]not load manifest:" + name);
        return {};
    }
    // DPath is used only for a name listed there and not in SPath; a name in both lists, or in
    // neither, is read from SPath.
    return in.loadFromDPath.Contains(name) && !in.loadFromSPath.Contains(name) ? in.dPathUrl : in.sPathUrl;
}

// Picks the loaded manifest that fits the version type. The missing manifest is logged only where
// that type requires one; a mini client on SPathNew and the remaining types get None without an
// error.
BundleClassification::ManifestChoice BundleClassification::GetMainBundleManifest(ClientVersionType type,
                                                                                 bool isMiniClient,
                                                                                 bool hasSPathManifest,
                                                                                 bool hasDPathManifest) {
    if (type == ClientVersionType::SPathNew && !isMiniClient) {
        if (hasSPathManifest) return ManifestChoice::SPath;
        engine::Log::Error("SPathNew Set AssetBundleManifestObject Error:SPathABManifest == null");
        return ManifestChoice::None;
    }
    if (type == ClientVersionType::DPathNew) {
        if (hasDPathManifest) return ManifestChoice::DPath;
        engine::Log::Error("DPathNew Set AssetBundleManifestObject Error:DPathABManifest == null");
    }
    return ManifestChoice::None;
}
