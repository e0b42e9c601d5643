#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/ScriptValue.h"

namespace engine {
struct Vector2;
class Component;
class Object;
class SceneObject;
class Transform;
}  // namespace engine

// The static toolbox shared by native code and scripts: conversions, time texts, versions, MD5,
// path roots, scene-object lookup and creation, network state, memory clean-up, and the call of a
// script function by module and function name. Failures of the platform (an unreadable file, a
// number that does not parse, a root without parent in Peer) throw engine::Error; scripts see them
// as script errors.
class Util {
  public:
    // Conversions of a script value: numbers rounded to the nearest integer (ties to even), numeric
    // text parsed, flags 1 or 0; engine::Error for anything else or a value out of range.
    static int32_t Int(double value);
    static int32_t Int(std::string text);
    static int64_t Long(double value);
    static int64_t Long(std::string text);
    // Single precision, then rounded to 2 decimals (ties to even) on its double value.
    static float Float(double value);
    static float Float(std::string text);
    // Uniform in [min, max], both ends included.
    static float Random(float min, float max);
    // The text after the last "_", or the text itself.
    static std::string Uid(std::string text);
    // Milliseconds from 1970-01-01 00:00:00 UTC to now.
    static int64_t GetTime();

    // The child at a relative path ("a/b") below the node; none when absent.
    static engine::SceneObject* Child(engine::Transform* node, const std::string& name);
    // The same below the node's parent; engine::Error for a root.
    static engine::SceneObject* Peer(engine::Transform* node, const std::string& name);
    // Destroys every child, last to first (at the end of the frame).
    static void ClearChild(engine::Transform* node);
    // The first descendant of that exact name, depth first in pre-order; the node itself is not
    // compared.
    static engine::Transform* FindInChildren(engine::Transform* node, const std::string& name);
    static engine::SceneObject* FindObjectInChildren(engine::Transform* node, const std::string& name);
    // Whether a ray from the main camera through the screen point (pixels from the bottom left)
    // hits, at any distance on the default layers, an object of exactly that name; false without a
    // main camera.
    static bool TouchObjectbyName(engine::Vector2 screenPoint, const std::string& name);
    // The object's layer and every descendant's, inactive ones included.
    static void SetLayer(engine::SceneObject* object, int32_t layer);
    // Finds or creates each piece of the "/" path under the previous one (empty pieces included):
    // the first piece is an active object anywhere, or a new root.
    static engine::SceneObject* GetOrCreateObjByPath(std::string path);
    // The component of that registered type on the object, added when it has none; none for no
    // object or an unknown type.
    static engine::Component* GetOrAddComponent(std::string path, const std::string& type);
    static engine::Component* GetOrAddComponent(engine::SceneObject* object, const std::string& type);
    // The names from the root to the object, joined by "/"; "" for none.
    static std::string GetNorrelNodePath(engine::SceneObject* object);
    // Switches every component of that type on the object and its active descendants that can be
    // switched.
    static void SetAllSubNodeComponentsState(engine::SceneObject* object, bool enabled,
                                             const std::string& type);

    // MD5 of the text's UTF-8 bytes.
    static std::string md5(std::string text);
    // The file's digest and size: "" and 0 for a missing file, the digest of empty input for an
    // empty one.
    static std::pair<std::string, int64_t> md5file(std::string path);
    // A full collection, the unreferenced assets unloaded, then the Lua manager's collection when
    // one is registered.
    static void ClearMemory();
    // The whole file as text (byte-order mark detected, else UTF-8); engine::Error when missing.
    static std::string GetFileText(std::string path);
    // Editor check of the generated files: 0 outside the editor; -1 without the built-in folder's
    // "files.txt", -2 without generated binding files.
    static int32_t CheckRuntimeFile();
    // Calls the script function module + "." + function with the values when the manager
    // registered as "LuaManager" exists; none without one, or when the call fails (logged).
    static std::optional<shell::ScriptValues> CallMethod(std::string module, const std::string& function,
                                                         const shell::ScriptValues& args = {});
    static bool CheckEnvironment() { return true; }
    // Compares the first count dotted fields as 32-bit integers (engine::Error for a field that is
    // not one); a version that runs out of fields first is the smaller.
    static int32_t VersionCompare(std::string a, const std::string& b, int32_t count);
    // The compact duration text: "01D01H", "01H00M", "59S", "00:00:00"; the unit texts are the
    // interface texts 19, 18, 17 and 16 when localise is set.
    static std::string ConvertSecondToString(int32_t seconds, bool localise);
    // The time of day (seconds modulo one day) after midnight of year 1, formatted by the composite
    // format ({0} is the date-time); engine::Error for a negative remainder or a bad format.
    static std::string ConvertSecondToFormatString(std::string format, int32_t seconds);
    // The UI root's camera, none without the UI root.
    static engine::Object* GetUICamera();
    // Deletes the files directly in the folder when it exists.
    static void CheckAndDeleteAllFilesInDir(std::string folder);
    static std::string GetFileExtName(std::string name);
    // Every byte XOR-ed with the low 8 bits of key.
    static std::string EncryptBuff(std::string bytes, int32_t key);
    // The installed package's version code in decimal (throws where the platform has none).
    static std::string GetVersionCodeOrBuildNumber();
    static bool IsAbsoluteHttpPath(std::string text);
    static bool NetAvailable();
    static bool IsWifi();

    // The writable data root, always ending in "/": the persistent data folder + "/kelvoprj/"
    // (the application name in lower case); in the macOS editor the parent of the application data
    // folder + "kelvoprj/".
    static std::string DataPath();
    // The read-only built-in content root: "jar:file://" + data folder + "!/assets/" on Android,
    // data folder + "/Raw/" on iPhone, data folder + "/StreamingAssets/" elsewhere.
    static std::string AppContentPath();
    // The URL root of the built-in assets: in an editor "file://" + current folder +
    // "/Assets/StreamingAssets/"; on a phone "file:///" + DataPath(); elsewhere "file://" + the
    // built-in folder + "/".
    static std::string GetRelativePath();
};
