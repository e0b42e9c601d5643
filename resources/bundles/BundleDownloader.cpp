/*
 * Carries one bundle from its source to the point where it is saved or opened. The constructor
 * stores the callbacks and starts the transfer as a routine on the bundle module; after that the
 * owner is expected to wait for IsDone, call Complete, and call Retry when Complete returned
 * false. m_sError links these steps: Start clears it, a failed step fills it, and Retry reads it
 * to decide whether a new transfer is due. Local sources skip the transfer and go straight to
 * opening.
 */
#include "resources/bundles/BundleDownloader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/Md5.h"
#include "engine/text/StringUtil.h"
#include "net/http/HttpDownloader.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "shell/BundlePlatformPaths.h"

// The base address is copied here, so a later SetSourceAssetBundleURL changes neither this
// transfer nor its retries.
BundleDownloader::BundleDownloader(const std::string& name, OpenBundleCallback onLoadBundle,
                                   BundleLoadedCallback onLoaded)
    : m_sBaseURL(AssetBundleModule::BaseDownloadingURL()), m_sABName(name) {
    AddCallbacks(std::move(onLoadBundle), std::move(onLoaded));
    Start();
}

BundleDownloader::~BundleDownloader() = default;

bool BundleDownloader::IsLocalSource() const {
    return m_sBaseURL.starts_with("file://");
}

void BundleDownloader::Start() {
    ++m_iAttempts;
    m_sError.clear();
    // A bundle of the package is no transfer: it is opened where it lies (see Complete).
    if (IsLocalSource()) return;
    m_kDownloader = std::make_shared<HttpDownloader>(std::vector<std::string>{m_sBaseURL});
    // The body may not grow past the listed size: a longer one fails the transfer at once.
    if (const AssetBundleMD5* record = BundleServices::Get().ServerABFileList().Find(m_sABName))
        m_kDownloader->SetExpectedSize(static_cast<uint64_t>(std::max<int64_t>(record->size, 0)));
    AssetBundleModule* module = AssetBundleModule::GetInst();
    // Dropping the downloader makes IsDone true, and Complete then returns false with this error
    // kept, so the failure ends like a broken transfer.
    if (!module) {
        m_sError = "no bundle module to run the transfer on";
        m_kDownloader.reset();
        return;
    }
    module->StartRoutine(m_kDownloader->Download(m_sABName));
}

void BundleDownloader::AddCallbacks(OpenBundleCallback onLoadBundle, BundleLoadedCallback onLoaded) {
    if (onLoadBundle) OnLoadBundle.push_back(std::move(onLoadBundle));
    if (onLoaded) OnBundleLoaded.push_back(std::move(onLoaded));
}

// A missing downloader counts as done, which lets local sources, which never have one, go on to
// Complete.
bool BundleDownloader::IsDone() const {
    return !m_kDownloader || m_kDownloader->IsDone();
}

float BundleDownloader::GetProgress() const {
    if (IsLocalSource()) return 1.0f;
    return m_kDownloader ? m_kDownloader->Progress() : 0.0f;
}

bool BundleDownloader::OpenInPlace() {
    const std::string folder = BundleServices::Get().GetDataReadPath(m_sABName);
    if (folder.empty()) {
        m_sError = "no folder to read " + m_sABName + " from";
        return false;
    }
    OpenAs(m_sABName);
    return true;
}

void BundleDownloader::OpenAs(const std::string& file) {
    if (OnLoadBundle.empty()) return;
    // The list is copied into the closure, so the callbacks can still run when the open ends after
    // this object is gone.
    auto waiting = OnBundleLoaded;
    BundleLoadedCallback all = [waiting](LoadedAB* record) {
        for (const auto& cb : waiting)
            if (cb) cb(record);
    };
    for (const auto& open : OnLoadBundle)
        open(file, "", ABReleaseType::RELEASE_NEVER, all);
}

bool BundleDownloader::Complete() {
    if (IsLocalSource()) return OpenInPlace();
    if (!m_kDownloader) {
        if (m_sError.empty()) m_sError = "no transfer";
        return false;
    }
    if (!m_kDownloader->Error().empty()) {
        m_sError = m_kDownloader->Error();
        return false;
    }
    if (!m_kDownloader->Data()) {
        m_sError = "no body";
        return false;
    }
    const std::string& bytes = *m_kDownloader->Data();
    // The body must be the file the server lists: a cut, padded or altered body is a failed
    // transfer (retried), never saved.
    BundleServices& services = BundleServices::Get();
    // Size is compared first because it is cheap; the hash is taken only for a body of the listed
    // length. Start left m_sError empty, so text in it after this chain means a rejection.
    const AssetBundleMD5* record = services.ServerABFileList().Find(m_sABName);
    if (!record) {
        m_sError = "no record in the server file list";
    } else if (record->size != static_cast<int64_t>(bytes.size())) {
        m_sError = "size " + std::to_string(bytes.size()) + " differs from the listed " +
                   std::to_string(record->size);
    } else if (engine::ToLowerAscii(record->MD5) != engine::Md5Hex(bytes)) {
        m_sError = "MD5 differs from the listed " + record->MD5;
    }
    if (!m_sError.empty()) {
        engine::Log::Error("[BundleDownloader] " + m_sABName + " rejected: " + m_sError);
        return false;
    }

    // The file named after the platform folder is the manifest: it is cached and handed to the
    // openers at once, while an ordinary bundle is only saved here.
    if (m_sABName == BundlePlatformPaths::PlatformFolderName().value_or("Android")) {
        OpenAs(services.SaveNetAssetBundleManifestToCache(bytes));
        return true;
    }
    if (!services.SaveBytesToFile(m_sABName, bytes)) {
        m_sError = "the file could not be saved";
        return false;
    }
    return true;
}

void BundleDownloader::Retry() {
    if (IsLocalSource()) {
        m_sError.clear();
        return;
    }
    // While neither the check nor the transfer has reported an error, a running or finished
    // download is left alone.
    if (m_sError.empty() && m_kDownloader && m_kDownloader->Error().empty()) return;
    Start();
}

void BundleDownloader::Reset() {
    m_kDownloader.reset();
}
