// The update's retry boxes through the client's own wiring: the message box service, the panel
// manager and the box panel from the package's built-in resources, as the composition layer
// installs them, over a real HTTP stack and a loopback file server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/ui/Button.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_MessageBox_Update.h"
#include "net/http/HttpDownloader.h"
#include "script/ui/PanelManager.h"
#include "support/UpdateFixture.h"

namespace {

class UpdateRetryBoxesTest : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        MessageBoxManager::ResetForTesting();
        ClientFramework::PanelManager::ResetForTesting();
        boot::RegisterComponentTypes();
        boot::InstallServices();  // the real message boxes in place of the fixture's recorder
    }
    void TearDown() override {
        MessageBoxManager::ResetForTesting();
        ClientFramework::PanelManager::ResetForTesting();
        engine::BuiltInResources::Reset();
        engine::Application::Get().dataPath.clear();
        UpdateFixture::TearDown();
    }
    // The box on screen, or none.
    UI_MessageBox_Update* Box() const {
        if (!MessageBoxManager::Exists()) return nullptr;
        return dynamic_cast<UI_MessageBox_Update*>(MessageBoxManager::GetInstance().Panel());
    }
    std::string BoxText() const {
        UI_MessageBox_Update* box = Box();
        return box && box->text_content ? box->text_content->GetText() : "<none>";
    }
    void PressOk() {
        UI_MessageBox_Update* box = Box();
        ASSERT_TRUE(box && box->btn_ok);
        box->btn_ok->Get<engine::Button>()->onClick.Invoke();  // what a click on the button does
    }
};

using update_test::BundleData;
using update_test::Text105;

}  // namespace

// Two bundles among the ten in flight fail together: each gets its own box (the second keeps the
// first below it instead of discarding it with its OK), each OK fetches its bundle again, and the
// download completes.
TEST_F(UpdateRetryBoxesTest, TwoFailingBundlesAmongTenInFlightAreEachRetriedThroughTheirOwnBox) {
    std::map<std::string, std::string> v1, v2;
    for (uint32_t i = 0; i < 12; ++i) {
        v1["x" + std::to_string(i) + ".bndl"] = update_test::Noise(20000, i + 1);
        v2["x" + std::to_string(i) + ".bndl"] = update_test::Noise(20000, i + 100);
    }
    update_test::WriteContent(tmp, "c1", "1.0.0", v1);
    update_test::WriteContent(tmp, "c2", "1.0.1", v2);
    // The package's built-in resources hold the box panel of the demo content.
    std::filesystem::create_directories(tmp / "c1/Resources/UIPrefab");
    std::filesystem::copy_file(
        std::string(CLIENT_SOURCE_DIR) + "/content/Resources/UIPrefab/UI_MessageBox_Local.template.json",
        tmp / "c1/Resources/UIPrefab/UI_MessageBox_Local.template.json");
    ASSERT_TRUE(update_test::Pack(tmp, "c1", "p1"));
    ASSERT_TRUE(update_test::Pack(tmp, "c2", "p2"));
    engine::Application::Get().dataPath = tmp / "p1/package";
    engine::BuiltInResources::Reset();

    update_test::FolderServer server(tmp / "p2/server");
    auto* m = PatchReady(server);
    ASSERT_TRUE(m->IsContinueDownloadABFile());
    const std::vector<std::string> patch = m->PatchABFileDiffList();
    ASSERT_GT(patch.size(), 10u);
    const std::string a = patch[2], b = patch[5];
    server.SetFault("Android/" + a, update_test::Fault::NotFound, HttpDownloader::kAttemptsPerUrl);
    server.SetFault("Android/" + b, update_test::Fault::NotFound, HttpDownloader::kAttemptsPerUrl);

    m->StartRoutine(m->DownloadPatchABFiles());
    ASSERT_TRUE(RunUntil([&] { return MessageBoxManager::PendingCount() == 1; }, 0.0f, 20000));
    // The later box is on screen, the first one waits below it.
    const std::string onTop = BoxText();
    ASSERT_TRUE(onTop == Text105(a) || onTop == Text105(b)) << onTop;
    const std::string below = onTop == Text105(a) ? Text105(b) : Text105(a);
    PressOk();
    EXPECT_EQ(BoxText(), below) << "the first box comes back with its OK";
    PressOk();
    EXPECT_EQ(BoxText(), "<none>");
    ASSERT_TRUE(RunUntil([&] { return m->PatchDownloadDone(); }));
    EXPECT_EQ(server.Requests("Android/" + a), HttpDownloader::kAttemptsPerUrl + 1);
    EXPECT_EQ(server.Requests("Android/" + b), HttpDownloader::kAttemptsPerUrl + 1);
    for (const auto& [name, bytes] : v2)
        EXPECT_EQ(BundleData(Cached(name)), bytes) << name;
    EXPECT_FALSE(MessageBoxManager::Exists());
    runtime.DestroyNow(&m->Owner());
}
