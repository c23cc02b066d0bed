// The layers may only look down: ui -> report, net, data -> cipher. Linking catches a call that
// goes up a layer, but not a header included from one, since every library sees the whole source
// tree. This walks the sources and fails on any project include that goes up or sideways.
//   check_layers SOURCE_ROOT
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::set<std::string>> Allowed = {
    {"cipher", {"cipher"}},
    {"data", {"data", "cipher"}},
    {"report", {"report"}},
    {"net", {"net"}},
    {"ui", {"ui", "report", "net", "data", "cipher"}},
};

int checkFile(const fs::path& file, const std::string& layer) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"/]+)/[^"]*")re");
    std::ifstream in(file);
    std::string line;
    int faults = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string target = match[1];
        if (Allowed.count(target) == 0 || Allowed.at(layer).count(target) != 0)
            continue;
        std::cerr << file.string() << ":" << number << ": the " << layer
                  << " layer includes from the " << target << " layer: " << line << "\n";
        ++faults;
    }
    return faults;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_layers SOURCE_ROOT\n";
        return 2;
    }
    const fs::path root(argv[1]);
    int faults = 0;
    int files = 0;
    for (const auto& [layer, allowed] : Allowed) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            ++files;
            faults += checkFile(entry.path(), layer);
        }
    }
    std::cout << files << " files read, " << faults << " includes going up a layer\n";
    return faults == 0 && files > 0 ? 0 : 1;
}
