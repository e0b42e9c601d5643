#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The channel SDK's side of the bridge, whatever runs it (the phone's integration layer, the
// desktop stand-in, a test's fake). Outgoing calls name a method and pass at most one JSON text;
// the platform answers with events, each the name of a receiver operation ("NotifyLogin" ...) and
// one JSON text, handed to Post from any thread. The bridge delivers them on the main thread.
class SDKPlatform {
  public:
    using EventSink = std::function<void(const std::string& operation, const std::string& json)>;

    virtual ~SDKPlatform() = default;
    virtual void Call(const std::string& method, const std::optional<std::string>& json) = 0;
    virtual std::string CallForString(const std::string& method) = 0;

    // Set by the bridge when the platform is installed.
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

  protected:
    void Post(const std::string& operation, const std::string& json) const {
        if (sink_) sink_(operation, json);
    }

  private:
    EventSink sink_;
};

// What the client runs with off the phone: initialisation, login and logout succeed at once
// (their events arrive on the next frame), the login carries a fixed desktop account, and the
// other calls are accepted without an answer.
class DesktopSDKPlatform : public SDKPlatform {
  public:
    void Call(const std::string& method, const std::optional<std::string>& json) override;
    std::string CallForString(const std::string& method) override;
};
