// The client as gameclient composes itself: every service slot whose library is built is filled,
// the slot table knows every slot the libraries declare, the architecture notes list the ones
// still waiting, the start-up registers its managers, and the binder's module tree and the
// libraries' script names agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/core/ZarvoBattleEngine.h"
#include "battle/dialogue/DialogueMgr.h"
#include "battle/dialogue/DialogueStep.h"
#include "boot/ClientBoot.h"
#include "boot/ScriptBinder.h"
#include "boot/ScriptModuleTree.h"
#include "boot/ServiceSlots.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "net/Net.h"
#include "scenes/town/BubbleInfo.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

// A path that cannot be opened gives an empty string and no error; the callers then collect no
// names from it, and the set comparisons in the tests show the loss.
std::string ReadSource(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The top-level classes of every library's Ports.h (the slots the libraries declare).
std::set<std::string> DeclaredSlots() {
    static const std::set<std::string> notSlots = {"FileDownload"};  // what a slot makes, not a slot
    std::set<std::string> names;
    // Matches only an unindented class with its brace on the same line and no base class. A line
    // "class Foo {" yields Foo, while "class Foo;", "class Foo : public Bar {" and an indented
    // nested class yield nothing.
    const std::regex declaration(R"(^class (\w+) \{)");
    for (const auto& entry : std::filesystem::directory_iterator(CLIENT_SOURCE_DIR)) {
        if (!entry.is_directory()) continue;
        // The search goes one folder deep: a Ports.h directly inside a library's folder is read,
        // one in a subfolder of it is not.
        for (const auto& file : std::filesystem::directory_iterator(entry.path())) {
            const std::string name = file.path().filename().string();
            // The length test must come first. For a name shorter than the seven characters of the
            // suffix, the unsigned subtraction would wrap round and substr would throw
            // std::out_of_range.
            if (name.size() < 7 || name.substr(name.size() - 7) != "Ports.h") continue;
            std::istringstream lines(ReadSource(file.path()));
            std::string line;
            std::smatch m;
            while (std::getline(lines, line))
                if (std::regex_search(line, m, declaration) && !notSlots.count(m[1])) names.insert(m[1]);
        }
    }
    return names;
}

// The names between the markers of the architecture notes' table of waiting services.
std::set<std::string> DocumentedWaiting() {
    const std::string doc = ReadSource(std::string(CLIENT_SOURCE_DIR) + "/docs/architecture.md");
    const size_t from = doc.find("<!-- waiting-services -->");
    const size_t to = doc.find("<!-- /waiting-services -->");
    std::set<std::string> names;
    // Without both markers the result is empty, which fails the comparison as soon as any service
    // is waiting.
    if (from == std::string::npos || to == std::string::npos) return names;
    std::istringstream lines(doc.substr(from, to - from));
    std::string line;
    // A row counts when its first cell is a single name in backquotes, so the table's heading and
    // rule lines fall through.
    const std::regex row(R"(^\| `(\w+)` \|)");
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, row)) names.insert(m[1]);
    return names;
}

// Walks the tree depth first and appends full dotted names to out. A module without a name, such
// as the root, passes its prefix on unchanged: an entry C in module B inside module A below a
// nameless root becomes "A.B.C".
void CollectTree(const engine::lua::ScriptModule& module, const std::string& prefix,
                 std::vector<std::string>& out) {
    const std::string here = module.name.empty() ? prefix : prefix + module.name + ".";
    for (const std::string& entry : module.entries)
        out.push_back(here + entry);
    for (const auto& child : module.modules)
        CollectTree(child, here, out);
}

class Composition : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The shell state is cleared on both sides of a test, here and in TearDown, because it is
        // shared by the whole process and not owned by the fixture.
        testing_support::ResetShellState();
        auto& app = engine::Application::Get();
        ASSERT_TRUE(app.UseFolders(folder.Path() + "/data", folder.Path() + "/package"));
        // The log capture is a member, so it already exists when the client is composed; the first
        // test depends on finding the messages of this call in it.
        services = boot::ComposeClient(runtime);
    }
    // The scene objects go first, while the frame services still exist, and the shared state is
    // reset last. This also runs when the ASSERT in SetUp fails; services is then null and its
    // reset does nothing.
    void TearDown() override {
        runtime.DestroyAllRoots();
        services.reset();
        testing_support::ResetShellState();
        engine::Application::Get().Reset();
    }

    TempFolder folder;
    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    std::unique_ptr<boot::FrameServices> services;
};

}  // namespace

TEST_F(Composition, EverySlotOfABuiltLibraryIsFilledAndOnlyTheWaitingOnesAreNot) {
    for (const auto* list : {&boot::ServiceSlots(), &boot::StartUpManagers(), &boot::GameModules()})
        for (const boot::ServiceSlot& slot : *list) {
            // Being filled and having an empty waitingFor must go together. Both mismatches fail:
            // an empty slot that names no missing service, and a filled slot that still names one.
            EXPECT_EQ(slot.installed(), slot.waitingFor.empty())
                << slot.name << " (filled by " << slot.filledBy << ")"
                << (slot.waitingFor.empty() ? " is left empty" : " is listed as waiting but is filled");
            if (!slot.waitingFor.empty()) {
                EXPECT_TRUE(logs.Contains(slot.name + " waits for " + slot.waitingFor))
                    << slot.name << ": the start-up names the service still waiting";
            }
        }
}

TEST_F(Composition, TheSlotTableKnowsEverySlotTheLibrariesDeclare) {
    std::set<std::string> listed;
    for (const boot::ServiceSlot& slot : boot::ServiceSlots()) {
        // A set's insert reports false in second for a name it already holds, so a duplicate row
        // is caught here; the set comparison below could not see it.
        EXPECT_TRUE(listed.insert(slot.name).second) << slot.name << " is listed twice";
        EXPECT_NE(slot.owner, slot.filledBy) << slot.name << ": a slot is for a call into another library";
    }
    EXPECT_EQ(DeclaredSlots(), listed) << "a Ports.h declares a slot the table lacks, or the other way round";
}

TEST_F(Composition, TheArchitectureNotesListEveryServiceStillWaiting) {
    // Collects from the same three lists as the slot test, so the notes must cover managers and
    // game modules as well as service slots.
    std::set<std::string> waiting;
    for (const auto* list : {&boot::ServiceSlots(), &boot::StartUpManagers(), &boot::GameModules()})
        for (const boot::ServiceSlot& slot : *list)
            if (!slot.waitingFor.empty()) waiting.insert(slot.name);
    EXPECT_EQ(DocumentedWaiting(), waiting);
}

TEST_F(Composition, TheStartUpRegistersEveryManagerWhoseClassExists) {
    engine::SceneObject::Create("GameManager");
    GameFacade::Instance().StartUp();
    for (const boot::ServiceSlot& manager : boot::StartUpManagers()) {
        const bool registered =
            GameFacade::Instance().LookupManager<engine::Component>(manager.name) != nullptr;
        EXPECT_EQ(registered, manager.waitingFor.empty()) << manager.name;
    }
    auto* game = GameFacade::Instance().LookupManager<ClientFramework::GameManager>("GameManager");
    ASSERT_NE(game, nullptr);
    // Modules are looked up without regard to waitingFor, so one that is marked as waiting has to
    // be found too.
    for (const boot::ServiceSlot& module : boot::GameModules())
        EXPECT_NE(game->FindGameModule(module.name), nullptr) << module.name;
}

// Each tree name must be either offered by a library or listed as waiting, and never both. The two
// sets are also checked back against the tree, so a name that was removed or misspelt there shows
// up from either side.
TEST_F(Composition, TheModuleTreeAndTheLibrariesScriptNamesAgree) {
    std::vector<std::string> tree;
    CollectTree(ScriptModuleTree(), "", tree);
    const std::set<std::string> inTree(tree.begin(), tree.end());
    const auto& types = ScriptBinder::Types();
    for (const std::string& offered : types.Names())
        EXPECT_TRUE(inTree.count(offered))
            << offered << " is offered by a library but has no place in the tree";
    const auto& waiting = WaitingScriptNames();
    for (const std::string& name : tree) {
        const bool offered = types.Find(name) != nullptr;
        const bool listed = waiting.count(name) != 0;
        EXPECT_TRUE(offered || listed)
            << name << " is in the tree, offered by no library and not listed as waiting";
        EXPECT_FALSE(offered && listed) << name << " is offered now: it waits no more";
    }
    for (const auto& [name, filler] : waiting)
        EXPECT_TRUE(inTree.count(name)) << name << " is listed as waiting but is not in the tree";
}

// What lives as long as the client is made before its first scene: the player's first battle,
// dialogue or login later makes no object of its own, so what is alive after a logout compares
// with what was alive before the first login.
TEST_F(Composition, TheLongLivedObjectsAreMadeAtStartUpAndFirstUsesMakeNoMore) {
    boot::MakeLongLivedObjects();
    // Taken after the long-lived objects are made. The getters below count as first uses, so any
    // object that one of them creates raises the total and fails the last check.
    const size_t alive = runtime.ObjectCount();
    std::vector<engine::SceneObject*> made = {
        &Net::Instance().Owner(),
        ZarvoBattleEngine::GetActorRoot(),
        ZarvoBattleEngine::GetPSRoot(),
        ZarvoBattleEngine::GetSkillRoot(),
        &DialogueMgr::GetInst()->Owner(),
        DialogueStep::GetActionRoot(),
        &BubbleInfo::UICanvas_3D_Obj()->GetTransform().Parent()->Owner()};
    // Runs parallel to the list above, entry by entry, so both must be changed together and kept
    // in the same order.
    const std::vector<std::string> names = {
        "Net",          "ActorRoot",          "ParticleSystemRoot",       "SkillRoot",
        "_DialogueMgr", "DialogueActionRoot", BubbleInfo::kRootHolderName};
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], nullptr) << names[i];
        EXPECT_EQ(made[i]->GetName(), names[i]);
        EXPECT_EQ(made[i]->GetScene(), &runtime.PersistentScene()) << names[i] << " is kept across scenes";
    }
    // A second call must find everything in place and add nothing.
    boot::MakeLongLivedObjects();
    EXPECT_EQ(runtime.ObjectCount(), alive);
}
