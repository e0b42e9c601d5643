// Boot's list of library faces against the build: the same libraries in the same order, and each
// face names the joining routines its library declares.
#include <gtest/gtest.h>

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
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Whether a header directly in the library's folder declares a routine matching `declaration`.
bool LibraryDeclares(std::string_view library, const std::regex& declaration) {
    const std::filesystem::path folder = std::filesystem::path(CLIENT_SOURCE_DIR) / library;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        if (std::regex_search(source, declaration)) return true;
    }
    return false;
}

}  // namespace

TEST(ClientLibraries, AreTheLibrariesTheBuildMakesInItsOrder) {
    std::vector<std::string> listed;
    for (const ClientLibrary* library : boot::ClientLibraries()) listed.emplace_back(library->name);
    EXPECT_EQ(listed, Words(CLIENT_BUILT_LIBRARIES));
}

TEST(ClientLibraries, EachFaceNamesTheRoutinesItsLibraryDeclares) {
    const std::regex services(R"(\nvoid Install\w*Services\(\);)");
    const std::regex components(R"(\nvoid Register\w*Components\(engine::ComponentRegistry&)");
    const std::regex wraps(R"(\nvoid Add\w*Wraps\(engine::lua::ScriptTypeTable&)");
    for (const ClientLibrary* library : boot::ClientLibraries()) {
        // The engine's part and boot's own are composed in boot itself.
        if (library->name == "engine" || library->name == "boot") continue;
        SCOPED_TRACE(std::string(library->name));
        EXPECT_EQ(library->installServices != nullptr, LibraryDeclares(library->name, services));
        EXPECT_EQ(library->registerComponents != nullptr, LibraryDeclares(library->name, components));
        EXPECT_EQ(library->addWraps != nullptr, LibraryDeclares(library->name, wraps));
    }
}
