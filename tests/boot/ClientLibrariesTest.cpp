// Boot's list of library faces against the build: the same libraries in the same order, and each
// face names the joining routines its library declares.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "boot/ClientLibraries.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A library's face header of one kind, from the source root: `<lib>/<Lib><kind>.h`.
std::string FaceHeader(std::string_view library, const char* kind) {
    std::string name(library);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return std::string(library) + "/" + name + kind + ".h";
}

// The routine a library's face header declares, or empty when the header or the declaration is
// missing.
std::string FaceDeclares(std::string_view library, const char* kind, const std::regex& declaration) {
    const auto path = std::filesystem::path(CLIENT_SOURCE_DIR) / FaceHeader(library, kind);
    if (!std::filesystem::exists(path)) return {};
    const std::string source = ReadText(path);
    std::smatch m;
    return std::regex_search(source, m, declaration) ? m[1].str() : std::string();
}

// The headers of the library's tree, other than `face`, that declare `routine` again.
std::vector<std::string> RedeclaringHeaders(std::string_view library, const std::string& face,
                                            const std::string& routine) {
    const std::regex again("\\bvoid\\s+(::)?" + routine + "\\(");
    std::vector<std::string> found;
    const auto root = std::filesystem::path(CLIENT_SOURCE_DIR);
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / library)) {
        if (file.path().extension() != ".h") continue;
        const std::string rel = std::filesystem::relative(file.path(), root).generic_string();
        if (rel != face && std::regex_search(ReadText(file.path()), again)) found.push_back(rel);
    }
    return found;
}

}  // namespace

TEST(ClientLibraries, AreTheLibrariesTheBuildMakesInItsOrder) {
    std::vector<std::string> listed;
    for (const ClientLibrary* library : boot::ClientLibraries())
        listed.emplace_back(library->name);
    EXPECT_EQ(listed, Words(CLIENT_BUILT_LIBRARIES));
}

// Every library, the engine's part included, has one face of the same shape: `<lib>/<Lib>Services.h`,
// `<lib>/<Lib>Components.h` and `<lib>/<Lib>Wraps.h` declare the routines its entry names, and
// no other header of the library declares them again.
TEST(ClientLibraries, EachFaceNamesTheRoutinesItsLibraryDeclares) {
    struct Kind {
        const char* file;
        std::regex declaration;
        bool (*named)(const ClientLibrary&);
    };
    const Kind kinds[] = {
        {"Services", std::regex(R"(\nvoid (Install\w*Services)\(\);)"),
         [](const ClientLibrary& l) { return l.installServices != nullptr; }},
        {"Components", std::regex(R"(\nvoid (Register\w*Components)\(engine::ComponentRegistry&)"),
         [](const ClientLibrary& l) { return l.registerComponents != nullptr; }},
        {"Wraps", std::regex(R"(\nvoid (Add\w*Wraps)\(engine::lua::ScriptTypeTable&)"),
         [](const ClientLibrary& l) { return l.addWraps != nullptr; }},
    };
    for (const ClientLibrary* library : boot::ClientLibraries()) {
        // Boot's own part (the binder, the module System) is the composition layer itself.
        if (std::string_view(library->name) == "boot") continue;
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(library->name) + " " + kind.file);
            const std::string routine = FaceDeclares(library->name, kind.file, kind.declaration);
            EXPECT_EQ(kind.named(*library), !routine.empty());
            if (routine.empty()) continue;
            EXPECT_EQ(RedeclaringHeaders(library->name, FaceHeader(library->name, kind.file), routine),
                      std::vector<std::string>{});
        }
    }
}

// A class of a library above the engine registers beside itself (shell/ClassOffer.h): the
// library's face routines only walk the offers, so no face source names a class.
TEST(ClientLibraries, NoFaceAboveTheEngineListsAClass) {
    const std::regex listsAClass(R"((\bRegister<\w)|(\btypes\.Add\())");
    for (const ClientLibrary* library : boot::ClientLibraries()) {
        const std::string_view name(library->name);
        if (name == "engine" || name == "boot") continue;
        for (const char* kind : {"Components", "Wraps"}) {
            std::string face = FaceHeader(name, kind);
            face.replace(face.size() - 2, 2, ".cpp");
            const auto path = std::filesystem::path(CLIENT_SOURCE_DIR) / face;
            if (!std::filesystem::exists(path)) continue;
            SCOPED_TRACE(face);
            std::smatch m;
            const std::string source = ReadText(path);
            EXPECT_FALSE(std::regex_search(source, m, listsAClass)) << "names a class: " << m.str();
        }
    }
}
