/*
 * Delivers a message to the command registered under its name or, when there is none, to the live
 * views that list the name. ExecuteCommand copies what it needs under the lock and makes the calls
 * after releasing it, on the caller's thread. Entries of destroyed engine objects are dropped when
 * Find runs, which is on registering, removing or querying a view, while delivery merely skips
 * them. An atomic pointer publishes the single instance, so Instance takes the lock only until
 * that pointer is set.
 */
#include "shell/framework/MessageController.h"

#include <algorithm>
#include <atomic>

namespace {
// Read without the lock on the fast path; set once under it.
std::atomic<MessageController*> g_created{nullptr};
}  // namespace

MessageController& MessageController::Instance() {
    if (MessageController* c = g_created.load(std::memory_order_acquire)) return *c;
    std::lock_guard lock(staticSyncRoot_);
    if (!instance_) {
        instance_.reset(new MessageController());
        // Stored once construction is complete; the release pairs with the acquire above, so a
        // thread that sees the pointer also sees a fully built controller.
        g_created.store(instance_.get(), std::memory_order_release);
    }
    return *instance_;
}

void MessageController::ResetInstance() {
    std::lock_guard lock(staticSyncRoot_);
    // Cleared before the object goes, so a new call of Instance takes the locked path. References
    // obtained earlier dangle after the reset.
    g_created.store(nullptr, std::memory_order_release);
    instance_.reset();
}

MessageController::MessageController() {
    InitializeController();
}

void MessageController::InitializeController() {
    commandMap_ = std::make_unique<std::map<std::string, CommandType>>();
    viewMap_ = std::make_unique<std::vector<ViewEntry>>();
}

bool MessageController::ViewEntry::Alive() const {
    // A view that is no engine object cannot be watched and counts as alive, so it must outlive
    // its subscriptions.
    if (!isObject) return true;
    auto l = life.lock();
    return l && l->object;
}

// The caller must hold syncRoot_. The result points into the vector and is good only until the
// list next changes.
MessageController::ViewEntry* MessageController::Find(IView* view) {
    // A dead view's entry goes first, so that a new view at the same address starts afresh.
    std::erase_if(*viewMap_, [](const ViewEntry& e) { return !e.Alive(); });
    for (auto& e : *viewMap_)
        if (e.view == view) return &e;
    return nullptr;
}

void MessageController::RegisterCommand(const std::string& name, CommandType commandType) {
    std::lock_guard lock(syncRoot_);
    (*commandMap_)[name] = std::move(commandType);
}

void MessageController::RegisterViewMessages(IView* view, const std::vector<std::string>& names) {
    if (!view) return;
    std::lock_guard lock(syncRoot_);
    if (ViewEntry* e = Find(view)) {
        for (const auto& name : names)
            if (std::find(e->names.begin(), e->names.end(), name) == e->names.end()) e->names.push_back(name);
        return;
    }
    ViewEntry entry{view, {}, false, names};
    // IView has no tie to engine::Object, so only the run-time class tells whether the view's life
    // can be watched.
    if (auto* object = dynamic_cast<engine::Object*>(view)) {
        entry.isObject = true;
        entry.life = object->Life();
    }
    viewMap_->push_back(std::move(entry));
}

void MessageController::ExecuteCommand(IMessage& message) {
    CommandType command;
    // Copies, so changes made by a handler do not disturb this delivery. If A and B listen and A
    // unsubscribes B during its call, B still gets this message and misses the next.
    std::vector<ViewEntry> views;
    {
        std::lock_guard lock(syncRoot_);
        if (auto it = commandMap_->find(message.Name()); it != commandMap_->end()) {
            command = it->second;
        } else {
            for (const auto& e : *viewMap_)
                if (e.Alive() && std::find(e.names.begin(), e.names.end(), message.Name()) != e.names.end())
                    views.push_back(e);
        }
    }
    // An empty CommandType registered under the name yields neither a command nor views, so
    // nothing happens.
    if (command) {
        if (auto instance = command()) instance->Execute(message);
        return;
    }
    // A view may destroy another one on the way: each is tested just before its call.
    for (const ViewEntry& e : views)
        if (e.Alive()) e.view->OnMessage(message);
}

void MessageController::RemoveCommand(const std::string& name) {
    std::lock_guard lock(syncRoot_);
    commandMap_->erase(name);
}

void MessageController::RemoveViewMessages(IView* view, const std::vector<std::string>& names) {
    std::lock_guard lock(syncRoot_);
    ViewEntry* e = Find(view);
    if (!e) return;
    // With the list {A, A, B}, removing {A} leaves {A, B}; names not in the list are passed over.
    for (const auto& name : names)
        if (auto it = std::find(e->names.begin(), e->names.end(), name); it != e->names.end())
            e->names.erase(it);
}

bool MessageController::HasCommand(const std::string& name) {
    std::lock_guard lock(syncRoot_);
    return commandMap_->count(name) != 0;
}

std::optional<std::vector<std::string>> MessageController::ViewNames(IView* view) {
    std::lock_guard lock(syncRoot_);
    if (ViewEntry* e = Find(view)) return e->names;
    return std::nullopt;
}
