/*
 * Checks how the message box service orders its boxes and what it hands to the panel. One box is
 * shown at a time; a new request pushes the shown one onto a stack or discards it, and
 * CloseAndShowNext() brings back the latest one waiting. Unique requests are also held against a
 * set of content keys, which CloseAll() empties along with the stack. The panel here is a fake
 * that records texts and visibility and whose Press() runs a callback, so no real interface is
 * involved.
 */
#include <gtest/gtest.h>

#include "login/LoginFixture.h"

namespace {

class MessageBoxTest : public LoginFixture {
  protected:
    // A unique box with OK and Cancel; OK records its name.
    void ShowNamed(const std::string& content, bool unique = true, bool keepPrevious = true) {
        // The content is captured by value because a displaced box may run its callback long after
        // the argument is gone.
        MessageBoxManager::GetInstance().Show(
            "", content, [this, content] { pressed.push_back(content); }, nullptr, nullptr, nullptr, true, "",
            "", false, unique, keepPrevious);
    }
    std::vector<std::string> pressed;
};

TEST_F(MessageBoxTest, StackShowsDisplacedBoxesBackLastFirst) {
    ShowNamed("A");
    ShowNamed("B");
    ShowNamed("C");
    EXPECT_EQ(BoxText(), "C");
    EXPECT_EQ(MessageBoxManager::PendingCount(), 2u);
    MessageBoxManager::GetInstance().CloseAndShowNext();
    EXPECT_EQ(BoxText(), "B");
    MessageBoxManager::GetInstance().CloseAndShowNext();
    EXPECT_EQ(BoxText(), "A");
    // A box that comes back runs its first request's callback.
    Box()->Press(Box()->ok);
    EXPECT_EQ(pressed, std::vector<std::string>{"A"});
    MessageBoxManager::GetInstance().CloseAndShowNext();
    EXPECT_FALSE(MessageBoxManager::Exists());
    // Five panels for three requests: A, B and C get one each, then B and A get a new one when
    // they come back.
    EXPECT_EQ(panels->Count(MessageBoxManager::kPanelPath), 5);
}

TEST_F(MessageBoxTest, UniqueContentIsDroppedWhileShownOrPending) {
    ShowNamed("A");
    ShowNamed("A");
    EXPECT_EQ(MessageBoxManager::PendingCount(), 0u);
    ShowNamed("B");
    // Refusing A also leaves the order alone: B stays on top and the count stays at 1.
    ShowNamed("A");  // A waits below B
    EXPECT_EQ(BoxText(), "B");
    EXPECT_EQ(MessageBoxManager::PendingCount(), 1u);
    MessageBoxManager::GetInstance().CloseAndShowNext();
    MessageBoxManager::GetInstance().CloseAndShowNext();
    EXPECT_FALSE(MessageBoxManager::Exists());
    // Once closed, the same content shows again.
    ShowNamed("A");
    EXPECT_EQ(BoxText(), "A");
    // Not unique: both show, the first waiting below the second.
    ShowNamed("N", false);
    ShowNamed("N", false);
    // The two waiting are A, displaced by the first N, and that first N, displaced by the second.
    EXPECT_EQ(MessageBoxManager::PendingCount(), 2u);
}

TEST_F(MessageBoxTest, ShowWithoutKeepingDiscardsTheBoxAndKeepsItsHash) {
    ShowNamed("A");
    ShowNamed("X", true, false);
    EXPECT_EQ(BoxText(), "X");
    // A was not pushed onto the stack, so closing X would bring nothing back.
    EXPECT_EQ(MessageBoxManager::PendingCount(), 0u);
    // A's key stays, so A is still refused.
    ShowNamed("A");
    EXPECT_EQ(BoxText(), "X");
    // The one key is A's, although X is the box on the screen.
    EXPECT_EQ(MessageBoxManager::GetInstance().ContentHashes().size(), 1u);
    MessageBoxManager::GetInstance().CloseAll();
    EXPECT_FALSE(MessageBoxManager::Exists());
    ShowNamed("A");
    EXPECT_EQ(BoxText(), "A");
}

TEST_F(MessageBoxTest, CloseAllDropsEveryBoxAndKey) {
    ShowNamed("A");
    ShowNamed("B");
    MessageBoxManager::GetInstance().CloseAll();
    EXPECT_FALSE(MessageBoxManager::Exists());
    EXPECT_EQ(MessageBoxManager::PendingCount(), 0u);
    EXPECT_EQ(MessageBoxManager::GetInstance().ContentHashes().size(), 0u);
    // With no box at all it only clears and drops.
    MessageBoxManager::GetInstance().CloseAll();
    EXPECT_FALSE(MessageBoxManager::Exists());
    // With nothing shown and nothing waiting, the call must neither fail nor create a panel.
    MessageBoxManager::GetInstance().CloseAndShowNext();
    EXPECT_FALSE(MessageBoxManager::Exists());
}

TEST_F(MessageBoxTest, FillsThePanelFromTheRecord) {
    MessageBoxManager::GetInstance().ShowOk("", "ok only", nullptr);
    FakeMessageBoxPanel* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->okShown);
    EXPECT_FALSE(box->cancelShown);
    EXPECT_FALSE(box->bgShown);
    EXPECT_FALSE(box->okText.empty());  // the launcher's default label
    // Absent callbacks are forwarders that do nothing.
    box->Press(box->ok);
    box->Press(box->cancel);
    EXPECT_TRUE(Box() != nullptr);
    MessageBoxManager::GetInstance().Show("T", "custom", nullptr, nullptr, nullptr, nullptr, true, " ", "C",
                                          true);
    // Fetched again after each Show, since every request gets a panel of its own and the old
    // pointer belongs to the displaced box.
    box = Box();
    EXPECT_EQ(box->title, "T");
    // A single space counts as a label and is kept; an empty text, as in ShowOk above, gives way
    // to the default.
    EXPECT_EQ(box->okText, " ");
    EXPECT_EQ(box->cancelText, "C");
    EXPECT_TRUE(box->iconShown);
    EXPECT_TRUE(box->cancelShown);
    int touched = 0;
    // A tip has no buttons, so its callback hangs on the background, which has to be shown to take
    // the press.
    MessageBoxManager::GetInstance().ShowTip("tip", [&] { ++touched; });
    box = Box();
    EXPECT_FALSE(box->okShown);
    EXPECT_FALSE(box->cancelShown);
    EXPECT_TRUE(box->bgShown);
    box->Press(box->bg);
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(BoxText(), "tip");
}

TEST_F(MessageBoxTest, RecordAndHolderDefaults) {
    MessageBoxParams record;
    EXPECT_TRUE(record.m_ShowCancelBtn);
    // The title starts out absent, which is not the same as empty, while the button text starts as
    // an empty string.
    EXPECT_FALSE(record.m_Title);
    EXPECT_TRUE(record.m_OkBtnText.empty());
    EXPECT_FALSE(record.m_OkFunc);
    auto holder = std::make_shared<MessageBoxCallbacks>();
    // Invoking with no function set must simply return.
    holder->InvokeOk();
    int calls = 0;
    holder->kOkFunc = [&] { ++calls; };
    // The forwarder reaches the function set on the holder, so a panel can be given the forwarder
    // in place of the function itself.
    holder->OkForwarder()();
    EXPECT_EQ(calls, 1);
}

}  // namespace
