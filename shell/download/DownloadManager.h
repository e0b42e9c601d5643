#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "shell/framework/Base.h"

namespace ClientFramework {

// Fetches text files over HTTP for scripts. Each request is a routine on the manager: the waiting
// panel goes up, the network layer's downloader fetches the file, and the text goes to the
// callback. A failed try asks the player in a message box whether to try again (a new downloader
// from the start) or give up (the callback is never called). When the box is not shown (the
// message box service suppresses it as a duplicate of one already open, or there is none), the
// request fails at once: its callback gets nil, so no caller waits for ever.
class DownloadManager : public Manager {
  public:
    // Called with the text, or with none when the request failed without a box to ask.
    using Callback = std::function<void(std::optional<std::string>)>;

    // Registers the callback under a new id (from 1, never reused), starts the download, and
    // returns the id at once. hint: the id of the failure text among the HINT texts.
    int32_t HttpDownload(const std::string& domain, const std::string& file, Callback callback, int32_t hint);
    // Forgets the callback; the download goes on, its text reaches no one.
    void CloseCallBack(int32_t id);

    int32_t AddCallBack(Callback callback);
    // Calls the callback of the id (when set) and removes it.
    void InvokeCallBack(int32_t id, std::optional<std::string> text);
    bool HasCallBack(int32_t id) const { return callbacks.count(id) != 0; }

  private:
    std::map<int32_t, Callback> callbacks;
    int32_t lastCallBackID = 0;
};

}  // namespace ClientFramework
