// depcheck: checks every `#include "dir/..."` line of the project's own code against the table of
// which module may include which (the table between the markers in docs/architecture.md), and
// every `#include <...>` of the headers the second table reserves to some folders against it.
// An entry of a row that is itself a module allows that module alone (not the modules inside
// its folder); an entry that is a folder of modules allows every module in it. A module written
// "folder/*" holds the files directly in that folder, beside the modules inside it.
//
//   depcheck --root DIR --table FILE [--exclude PREFIX]...
//
// Prints one line per include the table does not allow ("file:line: ...") and per header whose file
// name another header of the product shares, and exits 1 when there is any; exit 2 for an
// unreadable table or root.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBegin = "<!-- include-table -->";
constexpr const char* kEnd = "<!-- /include-table -->";
constexpr const char* kHeadersBegin = "<!-- system-header-table -->";
constexpr const char* kHeadersEnd = "<!-- /system-header-table -->";

struct Table {
    std::map<std::string, std::vector<std::string>> allowed;  // module -> what it may include ("*": all)
    // Headers (by the start of their path) -> the folders whose files alone may include them.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> reserved;
};

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The names in backticks of a table cell.
std::vector<std::string> Names(const std::string& cell) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = cell.find('`', pos)) != std::string::npos) {
        size_t end = cell.find('`', pos + 1);
        if (end == std::string::npos) break;
        out.push_back(cell.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return out;
}

bool ReadTable(const std::string& path, Table& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    enum { Outside, Includes, Headers } inside = Outside;
    while (std::getline(in, line)) {
        if (line.find(kBegin) != std::string::npos || line.find(kHeadersBegin) != std::string::npos) {
            inside = line.find(kBegin) != std::string::npos ? Includes : Headers;
            continue;
        }
        if (line.find(kEnd) != std::string::npos || line.find(kHeadersEnd) != std::string::npos) {
            inside = Outside;
            continue;
        }
        if (inside == Outside) continue;
        line = Trim(line);
        if (line.size() < 2 || line.front() != '|') continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|'))
            cells.push_back(cell);
        if (cells.size() < 2) continue;
        if (inside == Headers) {
            auto headers = Names(cells[0]);
            if (!headers.empty()) table.reserved.push_back({headers, Names(cells[1])});
            continue;
        }
        auto modules = Names(cells[0]);
        auto allowed = Names(cells[1]);
        if (cells[1].find('*') != std::string::npos && allowed.empty()) allowed.push_back("*");
        for (auto& m : modules)
            table.allowed[m] = allowed;
    }
    if (table.allowed.empty()) {
        error = path + " holds no include table between " + kBegin + " and " + kEnd;
        return false;
    }
    return true;
}

bool Under(const std::string& path, const std::string& prefix) {
    return path == prefix || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                              path[prefix.size()] == '/');
}

// Whether a path lies in a module: inside its folder, or for a module written "folder/*" (a
// library's face beside the modules of its folder) directly in that folder.
bool InModule(const std::string& path, const std::string& module) {
    if (module.size() > 2 && module.compare(module.size() - 2, 2, "/*") == 0) {
        const std::string folder = module.substr(0, module.size() - 2);
        return Under(path, folder) && path.find('/', folder.size() + 1) == std::string::npos;
    }
    return Under(path, module);
}

// The module of a path: the longest module of the table it lies in, or empty.
std::string ModuleOf(const Table& t, const std::string& path) {
    std::string best;
    for (auto& [m, allowed] : t.allowed)
        if (InModule(path, m) && m.size() > best.size()) best = m;
    return best;
}

bool IsWrapFile(const std::string& name) {
    auto ends = [&](const char* suffix) {
        std::string s = suffix;
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return ends("Wrap.cpp") || ends("Wraps.cpp") || ends("Wraps.h");
}

// Whether an entry of a row allows a module: a module entry itself alone, a folder entry every
// module inside it.
bool Allows(const Table& t, const std::string& entry, const std::string& module) {
    if (module == entry) return true;
    return !t.allowed.count(entry) && Under(module, entry);
}

// The folders a header is reserved to, or none when any file may include it.
const std::vector<std::string>* ReservedTo(const Table& t, const std::string& header) {
    for (const auto& [headers, folders] : t.reserved)
        for (const std::string& h : headers)
            if (header.rfind(h, 0) == 0) return &folders;
    return nullptr;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? i + 1 == names.size() ? " and " : ", " : "") + names[i];
    return out;
}

struct Rules {
    std::string module;              // whose rules apply
    std::vector<std::string> extra;  // further modules a file of this kind may include
};

}  // namespace

int main(int argc, char** argv) {
    std::string root, tablePath;
    std::vector<std::string> excludes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--table" && i + 1 < argc) {
            tablePath = argv[++i];
        } else if (a == "--exclude" && i + 1 < argc) {
            excludes.push_back(argv[++i]);
        } else if (a == "--help") {
            std::puts("usage: depcheck --root DIR --table FILE [--exclude PREFIX]...");
            return 0;
        } else {
            std::fprintf(stderr, "depcheck: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    if (root.empty() || tablePath.empty()) {
        std::fputs("depcheck: --root and --table are needed\n", stderr);
        return 2;
    }
    Table table;
    std::string error;
    if (!ReadTable(tablePath, table, error)) {
        std::fprintf(stderr, "depcheck: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "depcheck: %s is not a folder\n", root.c_str());
        return 2;
    }

    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        std::string rel = fs::relative(it->path(), root).generic_string();
        bool skip = rel.rfind("build", 0) == 0 || rel.rfind(".", 0) == 0;
        for (auto& x : excludes)
            skip = skip || Under(rel, x);
        if (skip) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        auto ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c" || ext == ".in"))
            files.push_back(rel);
    }
    std::sort(files.begin(), files.end());

    int violations = 0;
    for (const std::string& file : files) {
        // Test code follows the rules of what it tests, and may use the shared test support and the
        // packer (tests pack their own content); the platform layer's tests run the layer as a
        // whole, the others may use the composition layer.
        Rules rules;
        bool isTest = Under(file, "tests") && !Under(file, "tests/support");
        if (isTest) {
            rules.module = ModuleOf(table, file.substr(6));
            rules.extra = {"tests/support", "tools/packer"};
            if (Under(rules.module, "engine"))
                rules.extra.push_back("engine");
            else if (!rules.module.empty())
                rules.extra.push_back("boot");
        } else {
            rules.module = ModuleOf(table, file);
        }
        if (IsWrapFile(fs::path(file).filename().string())) rules.extra.push_back("engine/lua");
        if (rules.module.empty()) {
            std::printf("%s: the file lies in no module of the include table\n", file.c_str());
            ++violations;
            continue;
        }
        const auto& allowed = table.allowed.at(rules.module);
        bool any = std::find(allowed.begin(), allowed.end(), "*") != allowed.end();

        std::ifstream in(fs::path(root) / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string t = Trim(line);
            if (t.rfind("#include <", 0) == 0) {
                const size_t close = t.find('>', 10);
                const std::string header =
                    t.substr(10, close == std::string::npos ? std::string::npos : close - 10);
                if (const auto* folders = ReservedTo(table, header)) {
                    bool ok = false;
                    for (const std::string& f : *folders)
                        ok = ok || Under(file, f);
                    if (!ok) {
                        std::printf("%s:%d: includes <%s>, which only %s may include\n", file.c_str(), number,
                                    header.c_str(), Joined(*folders).c_str());
                        ++violations;
                    }
                }
                continue;
            }
            if (t.rfind("#include \"", 0) != 0) continue;
            size_t end = t.find('"', 10);
            if (end == std::string::npos) continue;
            std::string target = t.substr(10, end - 10);
            if (target.find('/') == std::string::npos) continue;  // beside the file
            if (any) continue;
            std::string targetPath = target.rfind("support/", 0) == 0 ? "tests/" + target : target;
            std::string targetModule = ModuleOf(table, targetPath);
            if (targetModule.empty()) {
                std::printf("%s:%d: includes \"%s\", which lies in no module of the include table\n",
                            file.c_str(), number, target.c_str());
                ++violations;
                continue;
            }
            if (targetModule == rules.module) continue;
            bool ok = false;
            for (auto& a : allowed)
                ok = ok || Allows(table, a, targetModule);
            for (auto& a : rules.extra)
                ok = ok || Allows(table, a, targetModule);
            if (!ok) {
                std::printf("%s:%d: includes \"%s\": %s may not include %s\n", file.c_str(), number,
                            target.c_str(), rules.module.c_str(), targetModule.c_str());
                ++violations;
            }
        }
    }
    // A header's file name says which layer it belongs to without its path: no two headers of the
    // product (outside the tests, benchmarks and fuzz targets) share one.
    std::map<std::string, std::vector<std::string>> headersByName;
    for (const std::string& file : files) {
        if (Under(file, "tests") || Under(file, "bench") || Under(file, "fuzz")) continue;
        if (fs::path(file).extension() == ".h")
            headersByName[fs::path(file).filename().string()].push_back(file);
    }
    for (const auto& [name, paths] : headersByName) {
        if (paths.size() < 2) continue;
        std::printf("%s: the header name %s is also %s's\n", paths[0].c_str(), name.c_str(),
                    Joined(std::vector<std::string>(paths.begin() + 1, paths.end())).c_str());
        ++violations;
    }
    if (violations) {
        std::printf("depcheck: %d include(s) or header name(s) break the rules of %s\n", violations,
                    tablePath.c_str());
        return 1;
    }
    std::printf("depcheck: %zu files follow the include table\n", files.size());
    return 0;
}
