#include "boot/ClientBoot.h"
#include "support/ScriptFixture.h"

namespace {

class WidgetScriptApiTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
    }
};

TEST_F(WidgetScriptApiTest, ScriptsReachTheWidgetsAndHudClassesUnderTheirNames) {
    struct Case {
        const char* expr;
        const char* expected;
    } cases[] = {
        // Script functions and parameters of the card input read back what was assigned.
        {"(function() local go = ZarvoEngine.SceneObject.New('C') local d = go:AddComponent('DragHandCard')\n"
         " local f = function() end d.DragBeginFun = f d.DragParam = 7 d.isDragX = false\n"
         " local ok = d.DragBeginFun == f d.DragBeginFun = nil\n"
         " return tostring(ok) .. d.DragParam .. tostring(d.isDragX) .. tostring(d.DragBeginFun) end)()",
         "true7falsenil"},
        {"(function() local go = ZarvoEngine.SceneObject.New('D') local d = go:AddComponent('DropHandCard')\n"
         " d:OnDrop(nil) d.OnPointerEnterParam2 = 3 return d.OnPointerEnterParam2 end)()",
         "3"},
        // The sweep's first parameter is any script value.
        {"(function() local go = ZarvoEngine.SceneObject.New('S') local s = go:AddComponent('UIDragCtrl')\n"
         " local t = {} s.FstParam = t return tostring(s.FstParam == t) end)()",
         "true"},
        // The nested effect node is reached through its module path; the attacher has no New.
        {"type(UIMultiEffAttacher.Node.New()) .. tostring(UIMultiEffAttacher.New)", "userdatanil"},
        {"(function() local n = UIMultiEffAttacher.Node.New() n.NorrelCtrl = true n:Clear()\n"
         " return tostring(n.NorrelCtrl) end)()",
         "true"},
        // The camera pool's members are all the class's own; Name is a constant.
        {"RTCameraCtrl.Name .. RTCameraCtrl.OneOffset .. RTCameraCtrl.texture_depth", "RTCamera1016"},
        {"select(2, pcall(function() RTCameraCtrl.Name = 'x' end)) ~= nil", "true"},
        // The doll's creators are the class's; its model state is read-only.
        {"DollTypeEnum.UIShowRt .. type(DollControl.CreateDollAsync) .. type(DollControl.CreateDoll)",
         "9functionfunction"},
        // The doll kinds by name, 0 to 10.
        {"(function() local out = {} for _, n in ipairs({'None', 'Player', 'Pet', 'Monster', 'Treasure',\n"
         " 'ExploreArea', 'OtherPlayer', 'OtherTarget', 'UIShow', 'UIShowRt', 'Npc'}) do\n"
         " out[#out + 1] = tostring(DollTypeEnum[n]) end return table.concat(out, ',') end)()",
         "0,1,2,3,4,5,6,7,8,9,10"},
        {"(function() local go = ZarvoEngine.SceneObject.New('Doll') local d = "
         "go:AddComponent('DollControl')\n"
         " d.ModelName = 'Hero' local ok = pcall(function() d.IsDie = true end)\n"
         " return d.ModelName .. tostring(d.IsDie) .. tostring(ok) .. tostring(d.ModelObj) end)()",
         "Herofalsefalsenil"},
        // The placement calls move the doll object; syncing with no model is an error to the script.
        {"(function() local go = ZarvoEngine.SceneObject.New('Doll2') local d = "
         "go:AddComponent('DollControl')\n"
         " local V = ZarvoEngine.Vector3 d:SetBornPos(V.New(1, 2, 3), 90) d:SetPosOffset(V.New(0, 1, 0))\n"
         " d:SetRot(V.New(0, 0, 0)) d:SetCustomCtrlModel(true, false) d:SetActorCtrl(nil)\n"
         " local ok = pcall(function() d:SetCustomCtrlModel(false, true) end)\n"
         " return go.transform.position.y .. tostring(d.IsCustomCtrlModel) .. tostring(ok) end)()",
         "3falsefalse"},
        // The shrinking text's line count is read-only.
        {"(function() local go = ZarvoEngine.SceneObject.New('T') local t = go:AddComponent('ShrinkText')\n"
         " local ok = pcall(function() t.VisibleLines = 3 end) return t.VisibleLines .. tostring(ok) end)()",
         "0false"},
        // A count-down started with the time alone; its text is the layout's.
        {"(function() local go = ZarvoEngine.SceneObject.New('N') go:AddComponent('Text')\n"
         " local c = go:AddComponent('CountDownTimer') c:SetTime(75) return c:GetSavedTime() end)()",
         "75"},
        {"(function() local go = ZarvoEngine.SceneObject.New('Q') local d = "
         "go:AddComponent('DelayTimeRemove')\n"
         " local f = function() end d:SetDelayCallBack(1, f) return tostring(d.Func == f) end)()",
         "true"},
        {"type(HpBarFollow3DGameObject.SetTransformOffset) .. type(TextHPValueCtrl.DisplayTextDamage)"
         " .. type(UIImageText.SetValue) .. type(BattleCountDown.SetStartTime) .. "
         "type(CameraPreview.SetCamera)",
         "functionfunctionfunctionfunctionfunction"},
        {"type(UI_MessageInfo_Update.SetCompleteFunc) .. type(TutorialHelper.CoypBatch) .. "
         "type(UIEvent.SetListenType)"
         " .. type(AssetHolder.GetNorrel) .. type(UICharLimit.SetCharLimit) .. "
         "type(CaretPosRecorder.GetEmojiString)",
         "functionfunctionfunctionfunctionfunctionfunction"},
        {"type(UIReplaceDisplayItem.AddOne) .. type(UIDisplayOneByOne.ShowOne) .. "
         "type(SmoothTranslateSortObj.SmoothTranslateSort)"
         " .. type(ClickHandCard.OnPointerClick) .. type(UIEffAttacher.PlayAll)",
         "functionfunctionfunctionfunctionfunction"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

}  // namespace
