#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ActorData;

// The scripts' wrapper of one actor record.
class LuaActor {
  public:
    explicit LuaActor(ActorData* actor) : actor(actor) {}
    ActorData* const actor;
};

// An actor record: a number and a text that nothing in the client fills yet.
class ActorData {
  public:
    ActorData() : proxy(std::make_unique<LuaActor>(this)) {}
    LuaActor& Proxy() { return *proxy; }
    int32_t Number() const { return number_; }
    const std::optional<std::string>& Text() const { return text_; }

  private:
    std::unique_ptr<LuaActor> proxy;
    int32_t number_ = 0;
    std::optional<std::string> text_;
};
