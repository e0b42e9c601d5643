/*
 * Runs small Lua chunks against the helper components and compares the one string each chunk
 * returns with an expected text. The fixture starts the script manager and registers the component
 * types, after which a chunk makes its own scene objects and adds components by name. Results that
 * are not strings go through tostring or concatenation, so one comparison covers several values at
 * once. Calls expected to fail run inside pcall, which turns the error into a false that can be
 * joined into that string.
 */
#include <gtest/gtest.h>

#include <string>

#include "boot/ClientBoot.h"
#include "support/ScriptFixture.h"
#include "ui/helpers/EffectPlayer.h"
#include "ui/text/DramaWordPlay.h"

namespace {

// The helpers as scripts reach them, on objects made by the scripts through the client's own
// registrations.
class HelperScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Main is left empty, so the objects a test looks at come from its own chunk.
        WriteMain("function Main() end");
        manager->InitStart();
        // The chunks name components as strings in AddComponent, so the types have to be
        // registered before the first Run.
        boot::RegisterComponentTypes();
    }
    // Wraps the statements in a function that is called on the spot, which makes them a single
    // expression for Eval. The body may therefore use locals and must end in a return, and its
    // locals do not reach the next Run.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};

}  // namespace

TEST_F(HelperScriptTest, MembersByTheirScriptNames) {
    // The speed is handed over as 12.9 and reads back as 12: the fraction is dropped, not rounded
    // up to 13. The finish callback was never assigned and reads as nil.
    EXPECT_EQ(
        Run("local o = ZarvoEngine.SceneObject.New('D')\n"
            "o:AddComponent('TextPic')\n"
            "local d = o:AddComponent('DramaWordPlay')\n"
            "d:PlayDrama('abc', 12.9)\n"
            "d.CallFinishedTime = 2\n"
            "return tostring(d.speed) .. ' ' .. d.CallFinishedTime .. ' ' .. tostring(d.onPlayFinishedLua)"),
        "12 2 nil");
    // pcall needs the bare function, so the method is fetched with a dot and the component passed
    // as its first argument. Five numbers are accepted and four refused; the whole message is
    // compared, so the class and method named in it are part of what scripts can rely on.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('E')\n"
                  "local e = o:AddComponent('EffectPlayer')\n"
                  "local ok5 = pcall(e.PlayEffect, e, 1, 2, 3, 1, 1)\n"
                  "local ok4, err = pcall(e.PlayEffect, e, 1, 2, 3, 1)\n"
                  "return tostring(ok5) .. ' ' .. tostring(ok4) .. ' ' .. tostring(err)"),
              "true false invalid arguments to method: EffectPlayer.PlayEffect");
    // The click handler is called directly with nil as event data, and each of the two calls must
    // reach the Lua listener, giving n = 2. The second value checks that AddComponent and
    // GetComponent give scripts objects that compare equal.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('L')\n"
                  "local t = o:AddComponent('PointerTrigger')\n"
                  "local n = 0\n"
                  "t.OnClick:AddListener(function() n = n + 1 end)\n"
                  "t:OnPointerClick(nil) t:OnPointerClick(nil)\n"
                  "local m = o:AddComponent('EffectMask')\n"
                  "return n .. ' ' .. tostring(m == o:GetComponent('EffectMask'))"),
              "2 true");
    // Three values make Draw raise an error, which pcall reports as false. The call with six
    // values has no pcall around it, so an error there would break the chunk and fail the test.
    // The last value shows that assigning nil to Grid raises an error too.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('H')\n"
                  "local h = o:AddComponent('HexagramMesh')\n"
                  "local ok = pcall(h.Draw, h, {1, 2, 3})\n"
                  "h:Draw({0, 0, 0, 1, 0, 0})\n"
                  "local p = o:AddComponent('PrefabHelper')\n"
                  "return tostring(ok) .. ' ' .. tostring(pcall(function() p.Grid = nil end))"),
              "false false");
}

// The curve crosses as a copy: keys added to the script's curve after the assignment do not reach
// the helper, and nil leaves the helper without keys.
TEST_F(HelperScriptTest, ThePositionCurveIsAValue) {
    // The copy read back holds the 2 keys present at the assignment, while the script's own curve
    // has grown to 3. Evaluating at 0.5 lands exactly on the second key, so the 2 does not depend
    // on how values between keys are blended.
    EXPECT_EQ(Run("local a = ZarvoEngine.SceneObject.New('C'):AddComponent('AnimationCurveHelper')\n"
                  "local c = ZarvoEngine.AnimationCurve.New()\n"
                  "c:AddKey(0, 0) c:AddKey(0.5, 2, 0, 0)\n"
                  "a.positionCurve = c\n"
                  "c:AddKey(1, 5)\n"
                  "local back = a.positionCurve\n"
                  "local s = back.length .. ' ' .. back:Evaluate(0.5) .. ' ' .. c.length\n"
                  "a.positionCurve = nil\n"
                  "return s .. ' ' .. a.positionCurve.length"),
              "2 2 3 0");
}

// The forms that the registrations choose between, and the read-only variables.
TEST_F(HelperScriptTest, FormsAndReadOnlyVariables) {
    // A mesh object is accepted, while a number or no argument at all must raise an error and not
    // fall through to some form.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('G')\n"
                  "local g = o:AddComponent('Gradient')\n"
                  "local okMesh = pcall(g.ModifyMesh, g, ZarvoEngine.Mesh.New())\n"
                  "local okNumber = pcall(g.ModifyMesh, g, 5)\n"
                  "local okNone = pcall(g.ModifyMesh, g)\n"
                  "return tostring(okMesh) .. ' ' .. tostring(okNumber) .. ' ' .. tostring(okNone)"),
              "true false false");
    // The refused write uses w + 10 so that a value which got through despite the error would
    // differ from w in the second check.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('T')\n"
                  "local e = o:AddComponent('EmojiText')\n"
                  "local w = e.preferredWidth\n"
                  "local ok = pcall(function() e.preferredWidth = w + 10 end)\n"
                  "local b = o:AddComponent('NoDrawBlock')\n"
                  "return tostring(ok) .. ' ' .. tostring(e.preferredWidth == w) .. ' ' .. "
                  "tostring(b == o:GetComponent('NoDrawBlock')) .. ' ' .. type(tostring(b))"),
              "false true true string");
}

// The grid filler calls the script's item function method-style with the table given to SetSelf;
// one integer is the count with a custom value of 0.
TEST_F(HelperScriptTest, TheItemFunctionGetsTheSelfTable) {
    // The function is stored as plain panel.Fill, without its table, so self.seen works only
    // because SetSelf supplied panel. The three cells are children already, enough for both
    // counts. The first call reports Cell1 and Cell2 with indices from 0 and custom 0, the second
    // reports Cell1 again with custom 9, and Cell3 is never reported.
    EXPECT_EQ(Run("local o = ZarvoEngine.SceneObject.New('Grid')\n"
                  "for i = 1, 3 do ZarvoEngine.SceneObject.New('Cell' .. i).transform:SetParent(o.transform, "
                  "false) end\n"
                  "local p = o:AddComponent('PrefabHelper')\n"
                  "local panel = {seen = {}}\n"
                  "function panel:Fill(item, index, custom)\n"
                  "  self.seen[#self.seen + 1] = item.name .. ':' .. index .. ':' .. custom\n"
                  "end\n"
                  "p:SetSelf(panel)\n"
                  "p.onInitializeItemLua = panel.Fill\n"
                  "p:CheckAndCreateObjs(2)\n"
                  "p:CheckAndCreateObjs(1, 9)\n"
                  "return table.concat(panel.seen, ' ') .. ' ' .. tostring(p.hasGrid)"),
              "Cell1:0:0 Cell2:1:0 Cell1:0:9 false");
}
