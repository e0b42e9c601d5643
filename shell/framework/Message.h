#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Format.h"

// A message of the framework: a name, an optional type tag and an optional body. A body is a
// plain value; "no body" is the empty value.
class IMessage {
  public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const engine::FormatArg& Body() const = 0;
    virtual void SetBody(engine::FormatArg body) = 0;
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

class Message : public IMessage {
  public:
    explicit Message(std::string name) : name_(std::move(name)) {}
    Message(std::string name, engine::FormatArg body) : name_(std::move(name)), body_(std::move(body)) {}
    Message(std::string name, engine::FormatArg body, std::optional<std::string> type)
        : name_(std::move(name)), type_(std::move(type)), body_(std::move(body)) {}

    const std::string& Name() const override { return name_; }
    const engine::FormatArg& Body() const override { return body_; }
    void SetBody(engine::FormatArg body) override { body_ = std::move(body); }
    const std::optional<std::string>& Type() const override { return type_; }
    void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
    // "Notification Name: {name}\nBody:{body or null}\nType:{type or null}".
    std::string ToString() const override;

  private:
    std::string name_;
    std::optional<std::string> type_;
    engine::FormatArg body_;
};

// Whether a message carries a body.
bool HasBody(const IMessage& message);

class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual void Execute(IMessage& message) = 0;
};

class IView {
  public:
    virtual ~IView() = default;
    virtual void OnMessage(IMessage& message) = 0;
};

// A command class, instantiated for every message it handles. A class that is no command makes
// an object that is dropped without a call (its factory answers none).
using CommandType = std::function<std::unique_ptr<ICommand>()>;

template <class T>
CommandType CommandTypeOf() {
    return [] {
        if constexpr (std::is_base_of_v<ICommand, T>) {
            return std::unique_ptr<ICommand>(new T());
        } else {
            T dropped;
            (void)dropped;
            return std::unique_ptr<ICommand>();
        }
    };
}

// The base of commands: executes nothing.
class MessageCommand : public ICommand {
  public:
    void Execute(IMessage&) override {}
};

// The message names of the framework.
class NotificationNames {
  public:
    static constexpr const char* STARTUP = "StartUp";
    static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
    static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
    static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
    static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
    static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
};
