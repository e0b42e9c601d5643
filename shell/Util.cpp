#include "shell/Util.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/app/Application.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/WallClock.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/AppConst.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/files/FileHashUtil.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/native/NativeCode.h"

namespace {

std::string LowerAppName() {
    std::string name = ClientFramework::AppConst::AppName;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void NotANumber(const std::string& text) {
    throw engine::Error("Input string was not in a correct format: '" + text + "'");
}

// A decimal integer with optional white space around it and an optional sign.
template <class I>
I ParseInteger(const std::string& text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    I value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw engine::Error("Value was either too large or too small: '" + text + "'");
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotANumber(text);
    return value;
}

double ParseReal(const std::string& text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotANumber(text);
    return value;
}

// Round to the nearest integer, ties to even, as a double.
double RoundEven(double v) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

template <class I>
I RoundToInteger(double value) {
    if (std::isnan(value)) throw engine::Error("Value was either too large or too small: NaN");
    double r = RoundEven(value);
    // The range as doubles: [min, max + 1).
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r >= -static_cast<double>(std::numeric_limits<I>::min()))
        throw engine::Error("Value was either too large or too small: " + engine::ToText(value));
    return static_cast<I>(r);
}

float RoundTwoDecimals(float f) {
    double d = f;
    if (!std::isfinite(d)) return f;
    return static_cast<float>(RoundEven(d * 100.0) / 100.0);
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

engine::SceneObject* ObjectOf(engine::Transform* t) {
    return t ? &t->Owner() : nullptr;
}

}  // namespace

int32_t Util::Int(double value) {
    return RoundToInteger<int32_t>(value);
}
int32_t Util::Int(std::string text) {
    return ParseInteger<int32_t>(text);
}
int64_t Util::Long(double value) {
    return RoundToInteger<int64_t>(value);
}
int64_t Util::Long(std::string text) {
    return ParseInteger<int64_t>(text);
}
float Util::Float(double value) {
    return RoundTwoDecimals(static_cast<float>(value));
}
float Util::Float(std::string text) {
    return RoundTwoDecimals(static_cast<float>(ParseReal(text)));
}

float Util::Random(float min, float max) {
    return engine::Random::Range(min, max);
}

std::string Util::Uid(std::string text) {
    size_t at = text.rfind('_');
    return at == std::string::npos ? text : text.substr(at + 1);
}

int64_t Util::GetTime() {
    return engine::NowUtcMs();
}

engine::SceneObject* Util::Child(engine::Transform* node, const std::string& name) {
    if (!node) return nullptr;
    return ObjectOf(node->FindChildPath(name));
}

engine::SceneObject* Util::Peer(engine::Transform* node, const std::string& name) {
    if (!node) return nullptr;
    if (!node->Parent()) throw engine::Error("Util.Peer: " + node->Owner().GetName() + " has no parent");
    return ObjectOf(node->Parent()->FindChildPath(name));
}

void Util::ClearChild(engine::Transform* node) {
    if (!node) return;
    auto children = node->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        engine::Runtime::Current().Destroy(&(*it)->Owner());
}

engine::Transform* Util::FindInChildren(engine::Transform* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Transform* child : node->Children()) {
        if (child->Owner().GetName() == name) return child;
        if (engine::Transform* found = FindInChildren(child, name)) return found;
    }
    return nullptr;
}

engine::SceneObject* Util::FindObjectInChildren(engine::Transform* node, const std::string& name) {
    return ObjectOf(FindInChildren(node, name));
}

bool Util::TouchObjectbyName(engine::Vector2 screenPoint, const std::string& name) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0));
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray))
        if (engine::Collider* collider = hit.GetCollider(); collider && collider->Owner().GetName() == name)
            return true;
    return false;
}

void Util::SetLayer(engine::SceneObject* object, int32_t layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (engine::Transform* child : object->GetTransform().Children())
        SetLayer(&child->Owner(), layer);
}

engine::SceneObject* Util::GetOrCreateObjByPath(std::string path) {
    engine::SceneObject* parent = nullptr;
    for (std::string piece : SplitAt(path, '/')) {
        engine::SceneObject* object = nullptr;
        if (!parent) {
            object = engine::Runtime::Current().FindActive(piece);
            if (!object) object = engine::SceneObject::Create(piece);
        } else {
            object = ObjectOf(parent->GetTransform().FindChildPath(piece));
            if (!object) {
                object = engine::SceneObject::Create(piece);
                object->GetTransform().SetParent(&parent->GetTransform(), true);
            }
        }
        parent = object;
    }
    return parent;
}

engine::Component* Util::GetOrAddComponent(std::string path, const std::string& type) {
    return GetOrAddComponent(GetOrCreateObjByPath(path), type);
}

engine::Component* Util::GetOrAddComponent(engine::SceneObject* object, const std::string& type) {
    return object ? object->GetOrAdd(type) : nullptr;
}

std::string Util::GetNorrelNodePath(engine::SceneObject* object) {
    if (!object) return {};
    std::string path = object->GetName();
    for (engine::Transform* t = object->GetTransform().Parent(); t; t = t->Parent())
        path = t->Owner().GetName() + "/" + path;
    return path;
}

void Util::SetAllSubNodeComponentsState(engine::SceneObject* object, bool enabled, const std::string& type) {
    if (!object) return;
    const engine::ComponentType* wanted = engine::ComponentRegistry::Get().Find(type);
    if (!wanted || !wanted->isInstance) return;
    object->VisitPreOrder(false, [&](const engine::SceneObject& o) {
        for (const auto& c : o.Components())
            if (!c->IsDestroyed() && c->TakesHooks() && wanted->isInstance(*c)) c->SetEnabled(enabled);
        return true;
    });
}

std::string Util::md5(std::string text) {
    return FileHashUtil::GetStringMD5(text);
}

std::pair<std::string, int64_t> Util::md5file(std::string path) {
    int64_t size = engine::files::Exists(path) ? engine::files::Size(path).value_or(0) : 0;
    return {FileHashUtil::GetFileMD5(path), size};
}

void Util::ClearMemory() {
    engine::Application::Get().CollectGarbage();
    engine::AssetRegistry::UnloadUnusedNow();
    if (auto* lua = GameFacade::Instance().LookupManager(ManagerNames::LuaManager))
        if (auto* manager = dynamic_cast<shell::ILuaManager*>(lua)) manager->LuaGC();
}

std::string Util::GetFileText(std::string path) {
    if (!engine::files::Exists(path)) throw engine::Error("Could not find file '" + path + "'");
    auto text = engine::files::ReadText(path);
    if (!text) throw engine::Error("Could not read file '" + path + "'");
    return *text;
}

int32_t Util::CheckRuntimeFile() {
    const auto& app = engine::Application::Get();
    if (!app.IsEditor()) return 0;
    const std::string assets = app.dataPath + "/StreamingAssets/";
    if (!engine::files::FolderExists(assets) || engine::files::ListFiles(assets).empty() ||
        !engine::files::Exists(assets + "files.txt"))
        return -1;
    const std::string generated = ClientFramework::AppConst::FrameworkRoot() + "/ToLua/Source/Generate/";
    if (!engine::files::FolderExists(generated) || engine::files::ListFiles(generated).empty()) return -2;
    return 0;
}

std::optional<shell::ScriptValues> Util::CallMethod(std::string module, const std::string& function,
                                                    const shell::ScriptValues& args) {
    auto* lua =
        dynamic_cast<shell::ILuaManager*>(GameFacade::Instance().LookupManager(ManagerNames::LuaManager));
    if (!lua) return std::nullopt;
    return lua->CallScriptFunction(module + "." + function, args);
}

int32_t Util::VersionCompare(std::string a, const std::string& b, int32_t count) {
    const auto as = SplitAt(a, '.');
    const auto bs = SplitAt(b, '.');
    for (int32_t i = 0; i < count; ++i) {
        const auto need = static_cast<size_t>(i) + 1;
        if (as.size() < need || bs.size() < need)
            return as.size() < bs.size() ? -1 : as.size() > bs.size() ? 1 : 0;
        int32_t x = ParseInteger<int32_t>(as[static_cast<size_t>(i)]);
        int32_t y = ParseInteger<int32_t>(bs[static_cast<size_t>(i)]);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

std::string Util::ConvertSecondToString(int32_t seconds, bool localise) {
    std::string units[4] = {"D", "H", "M", "S"};
    if (localise) {
        auto& language = shell::Port<shell::LanguagePort>::Get();
        for (int i = 0; i < 4; ++i)
            units[i] = language.GetFromFile(shell::LanguagePort::kInterface, 19 - i).value_or("");
    }
    const int64_t total = seconds;
    const int64_t magnitude = total < 0 ? -total : total;
    const int64_t days = magnitude / 86400, hours = magnitude / 3600 % 24, minutes = magnitude / 60 % 60,
                  secs = magnitude % 60;
    if (total > 0) {
        const char* pair = "{0:00}{1}{2:00}{3}";
        if (days > 0) return engine::Format(pair, {days, units[0], hours, units[1]});
        if (hours > 0) return engine::Format(pair, {hours, units[1], minutes, units[2]});
        if (minutes > 0) return engine::Format(pair, {minutes, units[2], secs, units[3]});
        return engine::Format("{0:00}{1}", {secs, units[3]});
    }
    // Zero or negative: the invariant duration text.
    std::string text = total < 0 ? "-" : "";
    if (days > 0) text += std::to_string(days) + ".";
    return text + engine::Format("{0:00}:{1:00}:{2:00}", {hours, minutes, secs});
}

std::string Util::ConvertSecondToFormatString(std::string format, int32_t seconds) {
    const int32_t remainder = seconds % 86400;
    if (remainder < 0) throw engine::Error("Util.ConvertSecondToFormatString: a negative time of day");
    engine::DateTime moment(int64_t{remainder} * engine::DateTime::kTicksPerSecond);
    return engine::Format(format, {moment});
}

engine::Object* Util::GetUICamera() {
    return shell::Port<shell::UiCameraPort>::Get().GetUICamera();
}

void Util::CheckAndDeleteAllFilesInDir(std::string folder) {
    if (engine::files::FolderExists(folder)) engine::files::DeleteFilesIn(folder);
}

std::string Util::GetFileExtName(std::string name) {
    size_t at = name.rfind('.');
    return at == std::string::npos ? std::string() : name.substr(at + 1);
}

std::string Util::EncryptBuff(std::string bytes, int32_t key) {
    std::string out = bytes;
    const auto k = static_cast<unsigned char>(key & 0xFF);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ k);
    return out;
}

std::string Util::GetVersionCodeOrBuildNumber() {
    return std::to_string(AndroidNativeCode::GetVersionCode());
}

bool Util::IsAbsoluteHttpPath(std::string text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

bool Util::NetAvailable() {
    return engine::Application::Get().reachability != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return engine::Application::Get().reachability ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string Util::DataPath() {
    const auto& app = engine::Application::Get();
    std::string name = LowerAppName();
    if (app.IsMobile()) return app.persistentDataPath + "/" + name + "/";
    if (app.platform == engine::RuntimePlatform::OSXEditor) {
        // Up to and including the last "/": the parent of the data folder.
        return app.dataPath.substr(0, app.dataPath.rfind('/') + 1) + name + "/";
    }
    // The original desktop rule wrote under "c:/", a relative folder named "c:" on this system;
    // desktops use the configured persistent data folder instead.
    return app.persistentDataPath + "/" + name + "/";
}

std::string Util::AppContentPath() {
    const auto& app = engine::Application::Get();
    if (app.platform == engine::RuntimePlatform::Android) return "jar:file://" + app.dataPath + "!/assets/";
    if (app.platform == engine::RuntimePlatform::IPhonePlayer) return app.dataPath + "/Raw/";
    return app.dataPath + "/StreamingAssets/";
}

std::string Util::GetRelativePath() {
    const auto& app = engine::Application::Get();
    if (app.IsEditor()) {
        std::string current = app.currentDirectory;
        std::replace(current.begin(), current.end(), '\\', '/');
        return "file://" + current + "/Assets/StreamingAssets/";
    }
    if (app.IsMobile()) return "file:///" + DataPath();
    return "file://" + app.streamingAssetsPath + "/";
}
