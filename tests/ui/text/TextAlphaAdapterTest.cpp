/*
 * Checks how an adapter beside a text carries the text's alpha into the hex colour tags of its
 * string. The first test calls the tag rewriting directly. The second runs it through a live text,
 * whose colour changes trigger the rewrite until the adapter is destroyed, and the last has rich
 * text switched off.
 */
#include "ui/text/TextAlphaAdapter.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(TextAlphaAdapter, TheAlphaDigitsFollowTheAlphaByTheirTable) {
    struct Case {
        const char* tag;
        float alpha;
        const char* result;
    };
    // The alpha byte drops its fraction: 0.5 * 255 = 127.5 gives 7f and 0.05 * 255 = 12.75 gives
    // 0c. Six digits get it appended; with seven or eight the last two are replaced, so ff0000c
    // becomes ff000ff.
    const Case cases[] = {
        {"color=#ff8800", 1, "color=#ff8800ff"},      {"color=#ff8800", 0.5f, "color=#ff88007f"},
        {"color=#ff8800", 0.05f, "color=#ff88000c"},  {"color=#ff8800", 0, "color=#ff880000"},
        {"color=#ff0000cc", 0.5f, "color=#ff00007f"}, {"color=#ff0000c", 1, "color=#ff000ff"},
        {"COLOR=#FF0000", 1, "COLOR=#FF0000ff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAlphaAdapter::AdaptColorTag(c.tag, c.alpha), c.result) << c.tag << " at " << c.alpha;
}

TEST(TextAlphaAdapter, TagsFollowTheTextsFadeAndTheAdapterLetsGoOfTheText) {
    testing_support::TestRuntime rt;
    SceneObject* o = SceneObject::Create("Label");
    auto* text = o->Add<Text>();
    text->SetSupportRichText(true);
    auto* adapter = o->Add<TextAlphaAdapter>();
    text->SetText("a <color=#ff0000>b</color> <color=#ff0000>c</color> <color=red>d</color>");
    rt.Frame();  // the set-up; the first rewrite waits for the next notice
    text->SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(text->GetText(),
              "a <color=#ff00007f>b</color> <color=#ff00007f>c</color> <color=red>d</color>");
    // The tags hold eight digits by now, so 7f has to give way to 00 instead of gaining two more
    // digits.
    text->SetColor(Color(1, 1, 1, 0));
    EXPECT_EQ(text->GetText(),
              "a <color=#ff000000>b</color> <color=#ff000000>c</color> <color=red>d</color>");
    text->SetText("plain");
    EXPECT_EQ(text->GetText(), "plain");

    Runtime::Current().DestroyNow(adapter);
    text->SetText("<color=#00ff00>e</color>");
    text->SetColor(Color(1, 1, 1, 1));
    EXPECT_EQ(text->GetText(), "<color=#00ff00>e</color>") << "a destroyed adapter hears nothing";
}

TEST(TextAlphaAdapter, APlainTextLeavesTheAdapterIdle) {
    testing_support::TestRuntime rt;
    SceneObject* o = SceneObject::Create("Label");
    auto* text = o->Add<Text>();
    // Switched off before the adapter is added, so the adapter's set-up already finds a plain
    // text.
    text->SetSupportRichText(false);
    auto* adapter = o->Add<TextAlphaAdapter>();
    rt.Frame();
    text->SetText("<color=#ff0000>x</color>");
    adapter->SetEnabled(false);
    adapter->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "<color=#ff0000>x</color>");
}
