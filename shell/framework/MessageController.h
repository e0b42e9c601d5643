#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "shell/framework/Message.h"

class IMessageController {
  public:
    virtual ~IMessageController() = default;
    virtual void RegisterCommand(const std::string& name, CommandType commandType) = 0;
    virtual void RegisterViewMessages(IView* view, const std::vector<std::string>& names) = 0;
    virtual void ExecuteCommand(IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& name) = 0;
    virtual void RemoveViewMessages(IView* view, const std::vector<std::string>& names) = 0;
    virtual bool HasCommand(const std::string& name) = 0;
};

// Maps a message name to a command type (a new command runs for each message) or to the views
// that listen to it. A registered command hides the views of the same name. The lock guards the
// maps only: commands and views run outside it, so they may call back into the controller.
// Views that are engine objects are held weakly: a destroyed view is skipped and forgotten.
class MessageController : public IMessageController {
  public:
    // The single controller, created on first use (under a lock, checked before and inside it).
    static MessageController& Instance();

    void RegisterCommand(const std::string& name, CommandType commandType) override;
    // A new view gets the names in order, duplicates kept; a known view gains the names its list
    // lacks.
    void RegisterViewMessages(IView* view, const std::vector<std::string>& names) override;
    void ExecuteCommand(IMessage& message) override;
    void RemoveCommand(const std::string& name) override;
    // One occurrence of each name; the view keeps its entry even with an empty list.
    void RemoveViewMessages(IView* view, const std::vector<std::string>& names) override;
    bool HasCommand(const std::string& name) override;

    // The names a view listens to; none when it is not registered (tests).
    std::optional<std::vector<std::string>> ViewNames(IView* view);

    // Forgets the single controller (tests).
    static void ResetInstance();

  protected:
    MessageController();
    virtual void InitializeController();

  private:
    struct ViewEntry {
        IView* view;
        std::weak_ptr<engine::ObjectLife> life;  // set for views that are engine objects
        bool isObject;
        std::vector<std::string> names;
        bool Alive() const;
    };
    ViewEntry* Find(IView* view);

    std::unique_ptr<std::map<std::string, CommandType>> commandMap_;
    std::unique_ptr<std::vector<ViewEntry>> viewMap_;  // in first registration order
    std::mutex syncRoot_;
    static inline std::unique_ptr<MessageController> instance_;
    static inline std::mutex staticSyncRoot_;
};
