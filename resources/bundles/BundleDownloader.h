#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/bundles/BundleTypes.h"

class HttpDownloader;

// Fetches one bundle file from the resource server into the download folder. The body is checked
// against the server's file list record (size and MD5) before it is saved; a mismatch fails the
// transfer like a network error, so the module's retry fetches it again. Saving goes through a
// temporary file and a rename, so a half-written bundle is never read as whole. A "file://" source
// (the package's own folder, when no resource update runs) is no transfer: the bundle is opened
// from the folder the bundle services name for it, through the built-in reader, and nothing is
// saved; the HTTP downloader only ever fetches http and https addresses.
class BundleDownloader {
  public:
    BundleDownloader(const std::string& name, OpenBundleCallback onLoadBundle, BundleLoadedCallback onLoaded);
    ~BundleDownloader();

    void AddCallbacks(OpenBundleCallback onLoadBundle, BundleLoadedCallback onLoaded);
    bool IsDone() const;
    float GetProgress() const;
    // Saves the file; false when the transfer failed or the body does not match its record.
    bool Complete();
    // Starts the transfer again when it failed.
    void Retry();
    void Reset();

    const std::string& ABName() const { return m_sABName; }
    // The failure of the last transfer or check; empty otherwise.
    const std::string& Error() const { return m_sError; }
    // Transfers started (1 + the retries that started one).
    int32_t Attempts() const { return m_iAttempts; }

  private:
    void Start();
    bool IsLocalSource() const;
    bool OpenInPlace();
    // Hands the file to the openers, with every completion callback.
    void OpenAs(const std::string& file);

    std::shared_ptr<HttpDownloader> m_kDownloader;
    std::string m_sBaseURL;
    std::string m_sABName;
    std::vector<OpenBundleCallback> OnLoadBundle;
    std::vector<BundleLoadedCallback> OnBundleLoaded;
    std::string m_sError;
    int32_t m_iAttempts = 0;
};
