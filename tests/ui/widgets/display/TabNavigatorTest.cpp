#include "ui/widgets/display/TabNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/StaticState.h"
#include "engine/ui/Button.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/display/TabItem.h"

using namespace engine;

namespace {

const Color kNormal{0.5f, 0.5f, 0.5f, 1};
const Color kSelected{1, 0.8f, 0, 1};

// Three tabs in a row, each a button with its own page; the middle one is disabled. The first is
// selected when the group is made.
class TabNavigatorTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        StaticState::ResetAll();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Tab" + std::to_string(i);
            Image& image = MakeTarget(name, {At(i), kCenterY}, {150, 60});
            auto* button = image.Owner().Add<Button>();
            SceneObject* page = SceneObject::Create(name + "Page");
            page->SetActive(false);
            auto* tab = image.Owner().Add<TabItem>();
            tab->NormalColor = kNormal;
            tab->SelectedColor = kSelected;
            tab->TabPage.Reset(page);
            tabs.push_back(tab);
            pages.push_back(page);
            buttons.push_back(button);
        }
        buttons[1]->SetInteractable(false);
        SceneObject* group = SceneObject::Create("Tabs");
        group->SetActive(false);
        auto* navigator = group->Add<TabNavigator>();
        for (Button* b : buttons)
            navigator->_Selectable.emplace_back(b);
        navigator->FirstSelect.Reset(&tabs[0]->Owner());
        group->SetActive(true);
        rt.Frame();
    }
    void TearDown() override {
        StaticState::ResetAll();
        UiEventFixture::TearDown();
    }
    static float At(int i) { return 367.0f + 300.0f * static_cast<float>(i); }
    // Which pages show and which tabs wear the selected colour, as "page/colour" per tab.
    std::string Looks() const {
        std::string out;
        for (size_t i = 0; i < tabs.size(); ++i) {
            out += pages[i]->ActiveSelf() ? "P" : "-";
            out += tabs[i]->Owner().Get<Image>()->GetColor() == kSelected ? "S " : "n ";
        }
        return out;
    }

    std::vector<TabItem*> tabs;
    std::vector<SceneObject*> pages;
    std::vector<Button*> buttons;
};

}  // namespace

TEST_F(TabNavigatorTest, TappingSwitchesTabsAndADisabledTabIsPassedOver) {
    EXPECT_EQ(tabs[2]->index, 2);
    EXPECT_EQ(TabNavigator::Current(), &tabs[0]->Owner());
    EXPECT_EQ(Looks(), "PS -n -n ");
    // The disabled tab takes no selection: the first stays current.
    Tap({At(1), kCenterY});
    EXPECT_EQ(TabNavigator::Current(), &tabs[0]->Owner());
    EXPECT_EQ(Looks(), "PS -n -n ");
    Tap({At(2), kCenterY});
    EXPECT_EQ(TabNavigator::Current(), &tabs[2]->Owner());
    EXPECT_EQ(Looks(), "-n -n PS ");
    // Tapping the current tab again changes nothing; enabled again, the middle tab switches.
    Tap({At(2), kCenterY});
    EXPECT_EQ(Looks(), "-n -n PS ");
    buttons[1]->SetInteractable(true);
    Tap({At(1), kCenterY});
    EXPECT_EQ(Looks(), "-n PS -n ");
    // A tab of another group deselects this one: the current tab is one for all groups.
    TabNavigator::SetSelect(nullptr);
    EXPECT_EQ(Looks(), "-n -n -n ");
}
