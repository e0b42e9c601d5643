/*
 * Checks how a named message travels from GameFacade::Dispatch through MessageController: to the
 * command registered for the name if there is one, otherwise to the views that list the name.
 * Commands report through g_log and views through their own seen list, so a test can tell which
 * side was reached. The remaining tests cover the bookkeeping of view names, the text form of a
 * message, and AppView, which registers itself and draws what it hears.
 */
#include "engine/render/GuiPass.h"
#include "shell/framework/AppView.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/framework/MessageController.h"
#include "support/ShellFixture.h"

namespace {

class MessageFramework : public ShellFixture {};

// A view outside the scene that records what reaches it.
struct RecordingView : IView {
    std::vector<std::string> seen;
    void OnMessage(IMessage& m) override { seen.push_back(m.Name()); }
};

// Commands are made from their type, with no argument through which a log could be passed. A test
// that dispatches one must therefore point this at its own log first.
CallLog* g_log = nullptr;

struct LoggingCommand : MessageCommand {
    void Execute(IMessage& m) override { g_log->Add("command " + m.Name()); }
};

// Sends another message from inside its execution, which reaches the views of that name.
struct ReentrantCommand : MessageCommand {
    // Removes its own registration while it is still running, then goes on logging, so the
    // controller must cope with both the nested dispatch and the removal. HasCommand is false by
    // then, which to_string turns into 0.
    void Execute(IMessage& m) override {
        g_log->Add("outer " + m.Name());
        GameFacade::Instance().Dispatch("Inner", std::string("body"));
        MessageController::Instance().RemoveCommand("Outer");
        g_log->Add("outer done, command left: " +
                   std::to_string(MessageController::Instance().HasCommand("Outer")));
    }
};

// Has no MessageCommand base. The constructor is its only trace, so the log shows that an instance
// was made although nothing could be executed.
struct NotACommand {
    NotACommand() { g_log->Add("made, not run"); }
};

}  // namespace

// The view lists both names but hears only Other while a command holds Ping. Removing a name that
// has no command, such as Nothing, is harmless to the rest of the list.
TEST_F(MessageFramework, CommandHidesTheViewsOfItsName) {
    CallLog log;
    g_log = &log;
    RecordingView view;
    auto& controller = MessageController::Instance();
    controller.RegisterViewMessages(&view, {"Ping", "Other"});
    controller.RegisterCommand("Ping", CommandTypeOf<LoggingCommand>());
    GameFacade::Instance().Dispatch("Ping");
    GameFacade::Instance().Dispatch("Other");
    EXPECT_EQ(log.calls, std::vector<std::string>{"command Ping"});
    EXPECT_EQ(view.seen, std::vector<std::string>{"Other"});
    // Without the command the views get the name; an unknown name reaches no one.
    GameFacade::Instance().RemoveCommands({"Ping", "Nothing"});
    GameFacade::Instance().Dispatch("Ping");
    GameFacade::Instance().Dispatch("Unknown");
    EXPECT_EQ(view.seen, (std::vector<std::string>{"Other", "Ping"}));
    // A class that is no command is made and dropped.
    controller.RegisterCommand("Odd", CommandTypeOf<NotACommand>());
    GameFacade::Instance().Dispatch("Odd");
    EXPECT_EQ(log.calls.back(), "made, not run");
}

TEST_F(MessageFramework, CommandMayCallBackIntoTheController) {
    CallLog log;
    g_log = &log;
    RecordingView view;
    auto& controller = MessageController::Instance();
    controller.RegisterViewMessages(&view, {"Inner"});
    controller.RegisterCommand("Outer", CommandTypeOf<ReentrantCommand>());
    GameFacade::Instance().Dispatch("Outer");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"outer Outer", "outer done, command left: 0"}));
    EXPECT_EQ(view.seen, std::vector<std::string>{"Inner"});
}

// A first registration stores the list as given, duplicates included. A later one adds only names
// not yet present: A, A plus A, B gives A, A, B. Removal takes out one entry per name given, so
// removing A, B, C leaves one A, and the absent C is ignored.
TEST_F(MessageFramework, ViewListsKeepDuplicatesOnlyWhenNew) {
    auto& controller = MessageController::Instance();
    RecordingView view;
    controller.RegisterViewMessages(&view, {"A", "A"});
    EXPECT_EQ(controller.ViewNames(&view), (std::vector<std::string>{"A", "A"}));
    controller.RegisterViewMessages(&view, {"A", "B"});
    EXPECT_EQ(controller.ViewNames(&view), (std::vector<std::string>{"A", "A", "B"}));
    controller.RemoveViewMessages(&view, {"A", "B", "C"});
    EXPECT_EQ(controller.ViewNames(&view), std::vector<std::string>{"A"});
    controller.RemoveViewMessages(&view, {"A"});
    // Registered still, with nothing to hear.
    EXPECT_EQ(controller.ViewNames(&view), std::vector<std::string>{});
    GameFacade::Instance().Dispatch("A");
    EXPECT_TRUE(view.seen.empty());
    // The base's calls do nothing for an empty list.
    auto* host = engine::SceneObject::Create("host")->Add<View>();
    // An empty list does not even register the view: ViewNames gives nullopt, unlike the empty
    // list of a view whose names were all removed.
    host->RegisterMessage(host, {});
    EXPECT_EQ(controller.ViewNames(host), std::nullopt);
}

// An absent body or type is printed as the word null; a number in the body is printed as its
// digits.
TEST_F(MessageFramework, MessageTextForm) {
    EXPECT_EQ(Message("Hello").ToString(), "Notification Name: Hello\nBody:null\nType:null");
    EXPECT_EQ(Message("Hello", 3, std::string("t")).ToString(), "Notification Name: Hello\nBody:3\nType:t");
}

TEST_F(MessageFramework, AppViewShowsProgressBodiesAndSixLabels) {
    // Must exist before the frame is run, since the labels are read from it afterwards.
    engine::GuiPass gui(runtime);
    auto* object = engine::SceneObject::Create("GlobalGenerator");
    auto* view = object->Add<AppView>();
    // Made again, the names are not doubled.
    view->OnCreate();
    EXPECT_EQ(MessageController::Instance().ViewNames(view), AppView::ProgressNames());
    GameFacade::Instance().Dispatch("UpdateDownload", 42.5);
    EXPECT_EQ(view->text, "42.5");
    GameFacade::Instance().Dispatch("UpdateMessage");  // no body: nothing changes
    // This one does carry a body, yet the text stays, so a body alone is not enough to change it.
    GameFacade::Instance().Dispatch("DispatchMessage", std::string("x"));
    EXPECT_EQ(view->text, "42.5");
    view->UpdateProgress("half");
    runtime.Frame();
    const auto& labels = gui.Labels();
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0].text, "half");
    EXPECT_EQ(labels[0].rect, engine::Rect(10, 120, 960, 50));
    const float ys[] = {0, 20, 40, 60, 80};
    const float widths[] = {500, 500, 500, 900, 500};
    // Label 0 holds the progress text, so the five fixed labels start at index 1. They are 20
    // apart but 50 high, so their rectangles overlap.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(labels[static_cast<size_t>(i) + 1].rect, engine::Rect(10, ys[i], widths[i], 50));
    // A destroyed view hears nothing more and is forgotten.
    runtime.DestroyNow(object);
    GameFacade::Instance().Dispatch("UpdateMessage", std::string("late"));
    EXPECT_EQ(MessageController::Instance().ViewNames(view), std::nullopt);
}
