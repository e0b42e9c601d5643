/*
 * Turns template and scene documents into TemplateNode trees and, for validation, tries their
 * contents against the registered component types. ParseTemplateDocument tests the version and
 * hands each object to one NodeParser, which recurses through the children and stops at the first
 * fault. ValidateTemplateDocument then gathers the ids of the whole tree before CheckNode walks
 * it, because a reference may point to an object that comes later. Loading through
 * Template::FromJson does the parsing step alone, so field names, field values and references are
 * not checked there.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/SceneSettings.h"
#include "engine/assets/TemplateSettings.h"
#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

using nlohmann::json;

// Every key an object and a component may have: any other is a misspelling, which would otherwise
// drop what it holds without a word.
constexpr std::array<std::string_view, 10> kObjectKeys{
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// A key added to either list must also be read by Members or Component, or it would be accepted
// and then ignored.
constexpr std::array<std::string_view, 4> kComponentKeys{"type", "id", "enabled", "fields"};

// Object paths are made only for an error message: a text per level would cost memory in the
// square of the depth.
class NodeParser {
  public:
    // One parser must serve a whole document, because ids_ gathers the ids used so far. A null
    // error is allowed: faults then show in the result alone.
    explicit NodeParser(std::string* error) : error_(error) {}

    // Reads the name before putting it on the path, so a fault in the name itself is placed by the
    // parent: a nameless child of "root" gives "a child of /root: "name" is missing". The path
    // keeps a pointer to out.name, so out must not move until its members are read.
    bool Node(const json& j, TemplateNode& out) {
        if (!j.is_object()) return Fail(Place() + ": an object must be a JSON object");
        if (!String(
                j, "name", [this] { return Place(); }, out.name, true))
            return false;
        path_.push_back(&out.name);
        const bool read = Members(j, out);
        path_.pop_back();
        return read;
    }

  private:
    // The members after the name, with the object's name on the path.
    bool Members(const json& j, TemplateNode& out) {
        auto at = [this] { return At(); };
        if (!Keys(j, kObjectKeys, "an object", at)) return false;
        if (!Id(j, at, out.id) || !String(j, "tag", at, out.tag, false) || !Bool(j, "active", at, out.active))
            return false;
        // The integer test comes first, so 3.0 is refused although its value is in range. An
        // absent "layer" leaves the default 0.
        if (auto it = j.find("layer"); it != j.end()) {
            if (!it->is_number_integer() || *it < 0 || *it > 31)
                return Fail(At() + ": \"layer\" must be 0 to 31");
            out.layer = it->get<int>();
        }
        if (!Vector(j, "position", at, out.position) || !Vector(j, "scale", at, out.scale) ||
            !Rotation(j, at, out.rotation))
            return false;
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) return Fail(At() + ": \"components\" must be an array");
            // The entry is appended before it is read, so a failed parse leaves a half-filled one
            // behind. The index in the message counts from 0, as in "/root/child component 0".
            for (size_t i = 0; i < it->size(); ++i)
                if (!Component((*it)[i], [this, i] { return At() + " component " + std::to_string(i); },
                               out.components.emplace_back()))
                    return false;
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) return Fail(At() + ": \"children\" must be an array");
            // Reading a child appends to that child's own list and not to this one, so the new
            // element, and the pointer to its name on the path, stay valid until Node returns.
            for (const json& child : *it)
                if (!Node(child, out.children.emplace_back())) return false;
        }
        return true;
    }

    // "/root/child": the objects being read, outermost first.
    std::string At() const {
        std::string at;
        for (const std::string* name : path_)
            at += "/" + *name;
        return at;
    }

    // For faults found before the object's own name is on the path.
    std::string Place() const { return path_.empty() ? "a root object" : "a child of " + At(); }

    template <class Where>
    bool Component(const json& j, const Where& where, TemplateComponent& out) {
        if (!j.is_object()) return Fail(where() + ": a component must be a JSON object");
        if (!Keys(j, kComponentKeys, "a component", where)) return false;
        // A missing type, one that is no string and an empty one all end here; this message
        // replaces the one String may have set.
        if (!String(j, "type", where, out.type, true) || out.type.empty())
            return Fail(where() + ": \"type\" must be a non-empty string");
        if (!Id(j, where, out.id) || !Bool(j, "enabled", where, out.enabled)) return false;
        if (auto it = j.find("fields"); it != j.end()) {
            if (!it->is_object()) return Fail(where() + ": \"fields\" must be an object");
            // Copied unread: what the settings mean depends on the component type, which is first
            // looked up in CheckNode.
            out.fields = *it;
        }
        return true;
    }

    template <size_t N, class Where>
    bool Keys(const json& j, const std::array<std::string_view, N>& keys, const char* what,
              const Where& where) {
        // Stops at the first unknown key and lists the valid ones, so "postion" on an object is
        // reported instead of leaving the position at its default.
        for (const auto& item : j.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) != keys.end()) continue;
            std::string list;
            for (std::string_view key : keys)
                list += (list.empty() ? "" : ", ") + std::string(key);
            return Fail(where() + ": \"" + item.key() + "\" is not a key of " + what + " (its keys: " + list +
                        ")");
        }
        return true;
    }

    // Objects and components draw on the same set, so an object with id 5 and a component with id
    // 5 clash. An absent id leaves out at 0, which stands for no id.
    template <class Where>
    bool Id(const json& j, const Where& where, int& out) {
        auto it = j.find("id");
        if (it == j.end()) return true;
        // 0 is refused because it would read as no id. The upper bound is tested before the
        // conversion to int, so a larger number cannot wrap into another id.
        if (!it->is_number_integer() || *it <= 0 || *it > INT32_MAX)
            return Fail(where() + ": \"id\" must be a positive integer");
        out = it->get<int>();
        if (!ids_.insert(out).second) return Fail(where() + ": id " + std::to_string(out) + " is used twice");
        return true;
    }

    template <class Where>
    bool String(const json& j, const char* key, const Where& where, std::string& out, bool required) {
        auto it = j.find(key);
        // An absent optional member is a success that leaves out as it was; an absent required one
        // takes Fail's false.
        if (it == j.end()) return !required || Fail(where() + ": \"" + key + "\" is missing");
        if (!it->is_string()) return Fail(where() + ": \"" + key + "\" must be a string");
        out = it->get<std::string>();
        return true;
    }

    template <class Where>
    bool Bool(const json& j, const char* key, const Where& where, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(where() + ": \"" + key + "\" must be true or false");
        out = it->get<bool>();
        return true;
    }

    // On false, out may hold the numbers read before the bad one, so callers pass a local buffer
    // and copy it after success. Integers are taken as well as fractions.
    static bool Numbers(const json& j, size_t n, float* out) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }

    template <class Where>
    bool Vector(const json& j, const char* key, const Where& where, Vector3& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        float v[3];
        if (!Numbers(*it, 3, v)) return Fail(where() + ": \"" + key + "\" must be three numbers");
        out = Vector3(v[0], v[1], v[2]);
        return true;
    }

    // Three numbers are Euler angles in degrees, four a quaternion (x, y, z, w).
    template <class Where>
    bool Rotation(const json& j, const Where& where, Quaternion& out) {
        auto it = j.find("rotation");
        if (it == j.end()) return true;
        float v[4];
        // Numbers demands the exact length, so the two forms cannot be confused: [0, 90, 0] is
        // taken here as angles, while [0, 0, 0, 1] fails this test on its size and becomes a
        // quaternion below.
        if (Numbers(*it, 3, v)) {
            out = Quaternion::Euler(v[0], v[1], v[2]);
            return true;
        }
        if (Numbers(*it, 4, v)) {
            out = Quaternion(v[0], v[1], v[2], v[3]);
            return true;
        }
        return Fail(where() + ": \"rotation\" must be three Euler angles or four quaternion numbers");
    }

    // Returns false so that a caller can report and give up in one statement. A later call
    // overwrites the text of an earlier one.
    bool Fail(const std::string& text) {
        if (error_) *error_ = text;
        return false;
    }

    std::string* error_;
    std::set<int> ids_;
    std::vector<const std::string*> path_;  // names of the objects being read
};

// Counts the node itself and everything below it: a leaf gives 1, a root with two leaves 3.
size_t CountNodes(const TemplateNode& node) {
    size_t n = 1;
    for (auto& c : node.children)
        n += CountNodes(c);
    return n;
}

// Reads either form: with single, the member under key is one object, otherwise an array of them,
// which may be empty. On false, out may hold objects read in part.
bool ParseTemplateDocument(const nlohmann::json& doc, const char* key, bool single,
                           std::vector<TemplateNode>& out, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (!doc.is_object()) return fail("the document is not a JSON object");
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer())
        return fail("the document has no \"format\" version");
    // Tested before any object is read, so a document of another version is refused for its
    // version and not for some key this parser does not know.
    if (*format != kTemplateFormatVersion)
        return fail("format version " + format->dump() + " is not supported (this build reads version " +
                    std::to_string(kTemplateFormatVersion) + ")");
    auto nodes = doc.find(key);
    if (nodes == doc.end()) return fail(std::string("\"") + key + "\" is missing");
    // Shared by all the roots of a scene, which makes an id used in two different roots a
    // duplicate.
    NodeParser parser(error);
    if (single) return parser.Node(*nodes, out.emplace_back());
    if (!nodes->is_array()) return fail(std::string("\"") + key + "\" must be an array");
    for (const json& j : *nodes)
        if (!parser.Node(j, out.emplace_back())) return false;
    return true;
}

void CollectIds(const TemplateNode& node, std::set<int>& ids) {
    // 0 means the node has no id; letting it in would make a reference to 0 look valid.
    if (node.id) ids.insert(node.id);
    for (const TemplateComponent& c : node.components)
        if (c.id) ids.insert(c.id);
    for (const TemplateNode& child : node.children)
        CollectIds(child, ids);
}

// `path` holds the names of the node's ancestors, outermost first; the node's own path is made
// only for an error.
bool CheckNode(const TemplateNode& node, std::vector<const std::string*>& path, const std::set<int>& ids,
               bool everyTypeKnown, std::string* error) {
    for (const TemplateComponent& tc : node.components) {
        const ComponentType* type = ComponentRegistry::Get().Find(tc.type);
        auto fail = [&](const std::string& text) {
            if (error) {
                std::string at;
                for (const std::string* name : path)
                    at += *name + "/";
                *error = at + node.name + ": " + tc.type + ": " + text;
            }
            return false;
        };
        // An unknown type is either refused here or, on the next test, skipped with all its
        // settings untried, since there are no fields to compare them with.
        if (!type && everyTypeKnown)
            return fail("there is no such component type (the nearest types: " +
                        ComponentRegistry::Get().NearestNames(tc.type) + ")");
        if (!type) continue;
        if (!type->factory) return fail("the type cannot be added (it is abstract or found only by name)");
        // A scratch object that runs no hook, so a setter sees a live but inactive component.
        SceneObject* scratch = SceneObject::Create("Check");
        // Must come before Add: the other way round, the component would be added to an object
        // that is still active.
        scratch->SetActive(false);
        Component* c = scratch->Add(tc.type);
        // References inside a setting's value must name ids of the document; they resolve to none
        // here.
        ReferenceScope scope(
            [&](const json& ref) -> Object* {
                auto id = ref.is_object() ? ref.find("$ref") : ref.end();
                if (id == ref.end() || !id->is_number_integer())
                    throw std::invalid_argument("a reference must be {\"$ref\": id}");
                // Thrown because a resolver has no other way to refuse: when a field's reader lets
                // it through, the handlers below turn it into a message that names the field.
                if (!ids.count(id->get<int>()))
                    throw std::invalid_argument("refers to id " + id->dump() +
                                                ", which is not in the document");
                return nullptr;
            },
            nullptr);
        for (auto& [key, value] : tc.fields.items()) {
            const ComponentField* field = type->FindField(key);
            if (!field)
                return fail("\"" + key + "\" is not a field of the type (its fields: " + type->FieldNames() +
                            ")");
            // A reference field is judged by its form and id and is not set on the scratch
            // component. With ids {1, 4}, {"$ref": 4} and null pass, while {"$ref": 7} is a fault.
            if (field->IsReference()) {
                if (value.is_null()) continue;
                auto ref = value.is_object() ? value.find("$ref") : value.end();
                if (ref == value.end() || !ref->is_number_integer())
                    return fail("\"" + key + "\" must be {\"$ref\": id} or null");
                if (!ids.count(ref->get<int>()))
                    return fail("\"" + key + "\" refers to id " + ref->dump() +
                                ", which is not in the document");
                continue;
            }
            // Without a reader or a component there is nothing to try the value on, so the name
            // alone has been checked.
            if (!field->read || !c) continue;
            try {
                // Integers are tried first, so that a number the field cannot hold gets a message
                // of its own. Set means the value is dealt with; an answer other than these two
                // leaves it to the field's reader.
                const IntegerSetting integer = SetIntegerField(*field, *c, value);
                if (integer == IntegerSetting::CannotHold)
                    return fail("\"" + key + "\" cannot hold " + value.dump());
                if (integer == IntegerSetting::Set) continue;
                field->read(*c, value);
            } catch (const AssetReferenceError& e) {
                // This message is passed on as it stands, without the "wrong form" wording of the
                // general handler.
                return fail("\"" + key + "\": " + e.what());
            } catch (const std::exception& e) {
                return fail("\"" + key + "\" has a value of the wrong form (" + e.what() + ")");
            }
        }
    }
    // Pushed after the node's own components are done, because their messages add node.name
    // themselves; earlier, the name would appear twice. For a child "b" of "a" the text starts
    // "a/b: ". A fault returns without the pop, which is harmless because the whole check ends
    // there.
    path.push_back(&node.name);
    for (const TemplateNode& child : node.children)
        if (!CheckNode(child, path, ids, everyTypeKnown, error)) return false;
    path.pop_back();
    return true;
}

}  // namespace

// Parses into a local list, so root is left as it was on failure. On success the list holds
// exactly one node, which front() relies on.
bool ParseTemplateRoot(const nlohmann::json& doc, TemplateNode& root, std::string* error) {
    std::vector<TemplateNode> nodes;
    if (!ParseTemplateDocument(doc, "root", true, nodes, error)) return false;
    root = std::move(nodes.front());
    return true;
}

// Appends to roots without clearing it, and unlike ParseTemplateRoot may leave part of the
// document there on failure.
bool ParseSceneRoots(const nlohmann::json& doc, std::vector<TemplateNode>& roots, std::string* error) {
    return ParseTemplateDocument(doc, "roots", false, roots, error);
}

bool ValidateTemplateDocument(const nlohmann::json& doc, bool scene, std::string* error,
                              bool everyTypeKnown) {
    std::vector<TemplateNode> nodes;
    if (!ParseTemplateDocument(doc, scene ? "roots" : "root", !scene, nodes, error)) return false;
    std::set<int> ids;
    // Every root is collected before the first is checked, so one root may refer to an object in
    // another.
    for (const TemplateNode& n : nodes)
        CollectIds(n, ids);
    Runtime scratch;  // the checks' objects die with it
    std::vector<const std::string*> path;
    for (const TemplateNode& n : nodes)
        if (!CheckNode(n, path, ids, everyTypeKnown, error)) return false;
    // Settings belong to scenes, so a template skips them. Check's text begins with the quoted
    // key, so the message reads: the scene's "renderSettings": and the reason.
    if (scene)
        if (std::string why = SceneSettings::Check(doc); !why.empty()) {
            if (error) *error = "the scene's " + why;
            return false;
        }
    return true;
}

// A template that comes back has the right form, but may still name component types the registry
// does not know.
std::optional<Template> Template::FromJson(const std::string& name, const nlohmann::json& doc) {
    std::string error;
    Template t;
    if (!ParseTemplateRoot(doc, t.root_, &error)) {
        Log::Error("[Template] " + name + " is not a valid template: " + error);
        return std::nullopt;
    }
    t.name_ = name;
    t.objectCount_ = CountNodes(t.root_);
    return t;
}

std::optional<Template> Template::FromAsset(const Asset& asset) {
    const auto* doc = dynamic_cast<const JsonAsset*>(&asset);
    // Both tests are needed: the cast shows that there is a JSON document to read, the kind that
    // it is meant as a template and not as some other JSON asset.
    if (!doc || asset.Kind() != AssetKind::Template) {
        Log::Error("[Template] " + asset.GetName() + " is not a template asset");
        return std::nullopt;
    }
    return FromJson(asset.GetName(), doc->Document());
}

}  // namespace engine
