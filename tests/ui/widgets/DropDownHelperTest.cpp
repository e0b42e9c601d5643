/*
 * Checks a helper that gathers dropdown options before showing them and passes changes of the
 * chosen index on to a callback. The fixture puts the helper and the dropdown on one object;
 * options go in through the helper and are read back from the dropdown itself. The helper
 * subscribes when it starts, so a frame has to run before the callback can be expected to hear
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "support/UiFixture.h"
#include "ui/widgets/DropDownHelper.h"

using namespace engine;

namespace {

class DropDownHelperTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& r = MakeRect("Choice");
        dropdown = r.Owner().Add<Dropdown>();
        helper = r.Owner().Add<DropDownHelper>();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& o : dropdown->Options())
            texts.push_back(o.text);
        return texts;
    }
    Dropdown* dropdown = nullptr;
    DropDownHelper* helper = nullptr;
};

TEST_F(DropDownHelperTest, OptionsAreCollectedAndAppendedOnApply) {
    struct Step {
        const char* text;
        bool clear, apply;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<std::string> shown;
    } cases[] = {
        {{{"a", true, false}, {"b", false, false}, {"c", false, true}}, {"a", "b", "c"}},
        // Applying again without clearing lists the earlier options once more.
        {{{"a", false, true}, {"b", false, true}}, {"a", "a", "b"}},
        {{{"a", false, true}, {"b", true, true}}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so neither collected nor shown options carry over; Shown()
        // reads through the reassigned dropdown member.
        RectTransform& r = MakeRect("Choice");
        dropdown = r.Owner().Add<Dropdown>();
        helper = r.Owner().Add<DropDownHelper>();
        // In the third case the clear drops the collected "a" before "b" is added, but the "a"
        // already in the dropdown stays, which gives a, b.
        for (const Step& s : c.steps)
            helper->AddOption(s.text, s.clear, s.apply);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(DropDownHelperTest, ChoicesReachTheScriptCallbackOnceStarted) {
    for (const char* text : {"a", "b", "c"})
        helper->AddOption(text, false, false);
    helper->AddOption("d", false, true);
    rt.Frame();  // start subscribes
    helper->SetValue(2);
    EXPECT_EQ(helper->GetDropDownValue(), 2) << "no callback set: nothing is called";
    std::vector<int> heard;
    helper->OnOptionsChanged = [&](int index) { heard.push_back(index); };
    helper->SetValue(1);
    // Set on the control directly, past the helper, and still heard.
    dropdown->SetValue(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(helper->GetDropDownValue(), 3);

    // The control outlives the helper without calling into it.
    rt.DestroyNow(helper);
    // Going from 3 to 0 is a real change, so a leftover subscription would add a third entry.
    dropdown->SetValue(0);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
