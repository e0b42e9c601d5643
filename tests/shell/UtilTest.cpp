/*
 * Exercises the general helpers of Util: version and time texts, number conversion, platform
 * checks, file clean-up, and lookups and edits in the scene. Pure conversions are checked by
 * value, while the scene tests build small object trees through Make and run a frame where a
 * result is only due at its end. Platform and device values are written straight into the global
 * Application and read back by the helpers, so the order of assignments and checks within a test
 * matters.
 */
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/Transform.h"
#include "shell/AppConst.h"
#include "shell/Util.h"
#include "support/ShellFixture.h"
#include "support/TempFolder.h"

using engine::SceneObject;

namespace {
class UtilTest : public ShellFixture {
  protected:
    // Passing false to SetParent keeps the child's local placement; without a parent the object
    // stays a root.
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name);
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }
};
}  // namespace

TEST_F(UtilTest, VersionCompareTable) {
    // The parts are compared as numbers, so 1.10 beats 1.9, and only the first count parts are
    // looked at: 1.2 and 1.3 are equal for a count of 1. A count of zero or below compares nothing
    // and gives 0. When one text runs out of parts first, the longer one is greater, as 1.2.3 is
    // against 1.2.
    struct Case {
        const char *a, *b;
        int count, expected;
    } cases[] = {
        {"1.2.3", "1.2", 3, 1}, {"1.2", "1.2.3", 3, -1}, {"1.10", "1.9", 2, 1}, {"1.2", "1.3", 1, 0},
        {"1.2", "1.2", 2, 0},   {"2.0", "1.9", 0, 0},    {"1.2", "1.3", -1, 0}, {" 3.1", "3.1", 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::VersionCompare(c.a, c.b, c.count), c.expected) << c.a << " " << c.b << " " << c.count;
    // A part that is not a number is an error, not a zero.
    EXPECT_THROW(Util::VersionCompare("1.x", "1.2", 2), engine::Error);
}

TEST_F(UtilTest, ConvertSecondToStringTable) {
    // The two largest units are shown from the first that is not zero: 90061 is 1 day, 1 hour, 1
    // minute and 1 second and gives 01D01H. Below a minute only the seconds remain. Zero and
    // negative values take the clock form instead, with the days before a dot.
    const std::pair<int32_t, const char*> plain[] = {
        {90061, "01D01H"},    {3600, "01H00M"},        {59, "59S"},       {0, "00:00:00"}, {61, "01M01S"},
        {8640000, "100D00H"}, {-90061, "-1.01:01:01"}, {-5, "-00:00:05"},
    };
    for (auto [seconds, text] : plain)
        EXPECT_EQ(Util::ConvertSecondToString(seconds, false), text) << seconds;
    // Localised units: the interface texts 19 to 16.
    struct Texts : shell::LanguagePort {
        std::optional<std::string> GetFromFile(int32_t type, int32_t id) override {
            if (type != kInterface) return std::nullopt;
            return std::string(id == 19 ? "天" : id == 18 ? "时" : id == 17 ? "分" : "秒");
        }
    };
    // The port has to be installed before the localised calls below, as the unit texts come from
    // it.
    Install<shell::LanguagePort>(std::make_shared<Texts>());
    EXPECT_EQ(Util::ConvertSecondToString(90061, true), "01天01时");
    EXPECT_EQ(Util::ConvertSecondToString(7, true), "07秒");
    // The time of day after midnight, by a composite format.
    EXPECT_EQ(Util::ConvertSecondToFormatString("{0:HH:mm:ss}", 86401), "00:00:01");
    // 3720 seconds are 62 minutes, so 01:02. Whole days drop out, which is why 86401 above gives
    // one second past midnight, and a negative count is refused.
    EXPECT_EQ(Util::ConvertSecondToFormatString("{0:HH:mm}", 3720), "01:02");
    EXPECT_THROW(Util::ConvertSecondToFormatString("{0:HH}", -1), engine::Error);
}

TEST_F(UtilTest, ConversionsAndTexts) {
    EXPECT_EQ(Util::Int(2.5), 2);  // ties to even
    EXPECT_EQ(Util::Int(3.5), 4);
    EXPECT_EQ(Util::Int(-2.5), -2);
    EXPECT_EQ(Util::Int(std::string(" -17 ")), -17);
    // Only a floating value is rounded; a text must already hold a whole number, though blanks
    // around it are accepted.
    EXPECT_THROW(Util::Int(std::string("1.5")), engine::Error);
    // 3e9 lies above the 32-bit maximum of 2147483647, so Int throws where Long still succeeds.
    EXPECT_THROW(Util::Int(3e9), engine::Error);
    EXPECT_EQ(Util::Long(3e9), 3000000000LL);
    EXPECT_THROW(Util::Long(std::string("x")), engine::Error);
    EXPECT_FLOAT_EQ(Util::Float(1.005), 1.0f);   // 1.005f is just below 1.005
    EXPECT_FLOAT_EQ(Util::Float(2.125), 2.12f);  // ties to even
    EXPECT_FLOAT_EQ(Util::Float(std::string("3.14159")), 3.14f);
    // The part after the last underscore is returned, or the whole text when there is none.
    EXPECT_EQ(Util::Uid("role_12_345"), "345");
    EXPECT_EQ(Util::Uid("plain"), "plain");
    EXPECT_EQ(Util::GetFileExtName("a.b.png"), "png");
    EXPECT_EQ(Util::GetFileExtName("noext"), "");
    EXPECT_EQ(Util::EncryptBuff(std::string("\x01\xff", 2), 256), std::string("\x01\xff", 2));  // low 8 bits
    // Applying the same key twice restores the text; 0x15A and 0x5A share their low 8 bits and so
    // count as the same key.
    EXPECT_EQ(Util::EncryptBuff(Util::EncryptBuff("secret", 0x5A), 0x15A), "secret");
    EXPECT_TRUE(Util::IsAbsoluteHttpPath("https://a"));
    EXPECT_FALSE(Util::IsAbsoluteHttpPath("ftp://a"));
    float r = Util::Random(2, 3);
    EXPECT_TRUE(r >= 2 && r <= 3);
    engine::SetWallClockForTesting([] { return int64_t{1700000000123}; }, 0);
    EXPECT_EQ(Util::GetTime(), 1700000000123);
}

TEST_F(UtilTest, PlatformFacts) {
    auto& app = engine::Application::Get();
    app.versionCode = 321;
    EXPECT_EQ(Util::GetVersionCodeOrBuildNumber(), "321");
    app.platform = engine::RuntimePlatform::WindowsPlayer;
    EXPECT_THROW(Util::GetVersionCodeOrBuildNumber(), engine::Error);
    app.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(Util::NetAvailable());
    // Carrier data counts as a network but not as Wi-Fi.
    EXPECT_FALSE(Util::IsWifi());
    app.reachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(Util::NetAvailable());
    // Outside the editor the runtime-file check passes; inside it needs the built-in list.
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);
    TempFolder data;
    app.platform = engine::RuntimePlatform::WindowsEditor;
    app.dataPath = data.Path();
    // The codes follow the order of the checks: the empty folder gives -1, adding
    // StreamingAssets/files.txt moves the result on to -2, and a file under Source/Generate brings
    // it to 0.
    EXPECT_EQ(Util::CheckRuntimeFile(), -1);
    data.Write("StreamingAssets/files.txt", "x");
    EXPECT_EQ(Util::CheckRuntimeFile(), -2);
    data.Write("ClientFramework/ToLua/Source/Generate/Wrap.cs", "x");
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);
    // Text files and folder clean-up.
    EXPECT_EQ(Util::GetFileText(data.Write("t.txt", "\xEF\xBB\xBFhi")), "hi");
    // A missing file throws, whereas clearing a missing folder below does nothing.
    EXPECT_THROW(Util::GetFileText(data / "none.txt"), engine::Error);
    data.Write("junk/a.bin", "1");
    data.Write("junk/sub/b.bin", "2");
    // Only files directly in the folder go; subfolders and their content stay.
    Util::CheckAndDeleteAllFilesInDir(data / "junk");
    EXPECT_FALSE(engine::files::Exists(data / "junk/a.bin"));
    EXPECT_TRUE(engine::files::Exists(data / "junk/sub/b.bin"));
    Util::CheckAndDeleteAllFilesInDir(data / "missing");
    // Without a Lua manager a call by name is skipped.
    EXPECT_EQ(Util::CallMethod("Game", "Clear"), std::nullopt);
}

TEST_F(UtilTest, SceneLookupsAndCreation) {
    auto* root = Make("Root");
    auto* a = Make("A", root);
    auto* deep = Make("Target", Make("B", a));
    // This Target is nearer to the root but comes after A, so a search level by level would return
    // it instead of the deep one.
    auto* later = Make("Target", root);
    EXPECT_EQ(Util::FindObjectInChildren(&root->GetTransform(), "Target"), deep);  // depth first
    EXPECT_EQ(Util::FindInChildren(&deep->GetTransform(), "Target"), nullptr);     // not itself
    EXPECT_EQ(Util::Child(&root->GetTransform(), "A/B"), &deep->GetTransform().Parent()->Owner());
    EXPECT_EQ(Util::Peer(&a->GetTransform(), "Target"), later);
    // Peer looks below the parent of the given transform, and a root has none.
    EXPECT_THROW(Util::Peer(&root->GetTransform(), "A"), engine::Error);
    EXPECT_EQ(Util::GetNorrelNodePath(deep), "Root/A/B/Target");
    EXPECT_EQ(Util::GetNorrelNodePath(nullptr), "");
    a->SetActive(false);
    Util::SetLayer(root, 5);
    EXPECT_EQ(deep->Layer(), 5);  // inactive descendants too
    // Found, then made: "x//y" has an empty name between the slashes.
    SceneObject* made = Util::GetOrCreateObjByPath("Root/x//y");
    EXPECT_EQ(Util::GetNorrelNodePath(made), "Root/x//y");
    // The second call must walk the same path, empty name included, and not build a twin.
    EXPECT_EQ(Util::GetOrCreateObjByPath("Root/x//y"), made);
    // Destroyed at the end of the frame, last child first.
    Util::ClearChild(&root->GetTransform());
    // The three children are A, the second Target and the new x; they still count until the frame
    // has run.
    EXPECT_EQ(root->GetTransform().ChildCount(), 3);
    runtime.Frame();
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
    Util::ClearChild(nullptr);
}

TEST_F(UtilTest, ComponentsByTypeName) {
    struct Switch : engine::Component {};
    // Lookups go by this registered text, not by the C++ type name, so the same string must be
    // used in the calls below.
    engine::ComponentRegistry::Get().Register<Switch>("UtilTestSwitch");
    auto* root = Make("Root");
    auto* on = Make("On", root);
    auto* off = Make("Off", root);
    off->SetActive(false);
    auto* s1 = on->Add<Switch>();
    auto* s2 = off->Add<Switch>();
    EXPECT_EQ(Util::GetOrAddComponent(on, "UtilTestSwitch"), s1);
    Util::SetAllSubNodeComponentsState(root, false, "UtilTestSwitch");
    EXPECT_FALSE(s1->Enabled());
    EXPECT_TRUE(s2->Enabled());  // inactive objects do not count
    // The overload taking a path first creates the missing object New under Root and then adds the
    // component to it.
    engine::Component* added = Util::GetOrAddComponent("Root/New", "UtilTestSwitch");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner().GetName(), "New");
    // The cast selects the overload that takes an object rather than the one that takes a path.
    EXPECT_EQ(Util::GetOrAddComponent(static_cast<SceneObject*>(nullptr), "UtilTestSwitch"), nullptr);
}

TEST_F(UtilTest, TouchObjectByNameCastsFromTheMainCamera) {
    EXPECT_FALSE(Util::TouchObjectbyName({960, 540}, "Box"));  // no main camera
    auto* eye = Make("Eye");
    eye->SetTag("MainCamera");
    eye->Add<engine::Camera>();
    // The camera is not turned and stands 10 units before the origin, so the ray through (960,
    // 540) meets Box at the origin and Far at z 50 behind it.
    eye->GetTransform().SetPosition({0, 0, -10});
    Make("Box")->Add<engine::BoxCollider>();
    auto* far = Make("Far");
    far->Add<engine::BoxCollider>();
    far->GetTransform().SetPosition({0, 0, 50});
    EXPECT_TRUE(Util::TouchObjectbyName({960, 540}, "Box"));
    EXPECT_TRUE(Util::TouchObjectbyName({960, 540}, "Far"));  // every hit counts
    // Names are compared with case, so box does not match Box.
    EXPECT_FALSE(Util::TouchObjectbyName({960, 540}, "box"));
    // A ray near the screen corner passes beside both boxes.
    EXPECT_FALSE(Util::TouchObjectbyName({10, 10}, "Box"));
}
