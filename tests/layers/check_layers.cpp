// The layers may only look down: ui -> report, net, data -> cipher. Linking catches a call that
// goes up a layer, but not a header included from one, since every library sees the whole source
// tree. This walks the sources and fails on any project include that goes up or sideways.
//
// It also fails on an include loop: a unit (a folder and a base name, its .h and .cpp taken
// together) that reaches itself through the units it includes, directly or around a circle. Such
// units can only be understood, built and tested together; each loop is named unit by unit.
//   check_layers SOURCE_ROOT
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::set<std::string>> Allowed = {
    {"cipher", {"cipher"}},
    {"data", {"data", "cipher"}},
    {"report", {"report"}},
    {"net", {"net"}},
    {"ui", {"ui", "report", "net", "data", "cipher"}},
};

// Units named by their path from the source root without the extension: "ui/window/Form4".
using Graph = std::map<std::string, std::set<std::string>>;

std::string unitOf(const fs::path& file, const fs::path& root) {
    return fs::relative(file, root).replace_extension().generic_string();
}

int checkLayer(const std::string& include, const std::string& layer, const fs::path& file,
               int number, const std::string& line) {
    const std::string target = include.substr(0, include.find('/'));
    if (include.find('/') == std::string::npos || Allowed.count(target) == 0 ||
        Allowed.at(layer).count(target) != 0)
        return 0;
    std::cerr << file.string() << ":" << number << ": the " << layer << " layer includes from the "
              << target << " layer: " << line << "\n";
    return 1;
}

// Reads one file: counts its includes that go up a layer and adds the units it includes (those
// that name a header under the source root or beside the file) to the graph.
int readFile(const fs::path& file, const fs::path& root, const std::string& layer, Graph& graph) {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    const std::string unit = unitOf(file, root);
    graph[unit];
    std::ifstream in(file);
    std::string line;
    int faults = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string included = match[1];
        faults += checkLayer(included, layer, file, number, line);
        for (const fs::path& candidate : {root / included, file.parent_path() / included}) {
            if (fs::is_regular_file(candidate)) {
                const std::string target = unitOf(fs::canonical(candidate), root);
                graph[target];
                if (target != unit)
                    graph[unit].insert(target);
                break;
            }
        }
    }
    return faults;
}

// The groups of units that reach one another (Tarjan's strongly connected components); a group
// of more than one unit is a loop.
std::vector<std::vector<std::string>> loops(const Graph& graph) {
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> found;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        index[unit] = low[unit] = static_cast<int>(index.size());
        stack.push_back(unit);
        onStack.insert(unit);
        for (const std::string& next : graph.at(unit)) {
            if (index.count(next) == 0) {
                visit(next);
                low[unit] = std::min(low[unit], low[next]);
            } else if (onStack.count(next) != 0) {
                low[unit] = std::min(low[unit], index[next]);
            }
        }
        if (low[unit] != index[unit])
            return;
        std::vector<std::string> group;
        do {
            group.push_back(stack.back());
            onStack.erase(stack.back());
            stack.pop_back();
        } while (group.back() != unit);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            found.push_back(group);
        }
    };
    for (const auto& [unit, targets] : graph) {
        if (index.count(unit) == 0)
            visit(unit);
    }
    return found;
}

// The shortest way from a unit around and back to it, as a reader would follow the includes:
// breadth first, staying inside its group. Written from the group's first unit on the circle,
// so that the same circle found from another of its units reads the same.
std::vector<std::string> circleThrough(const std::string& start,
                                       const std::set<std::string>& members, const Graph& graph) {
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier = {start};
    while (!frontier.empty() && cameFrom.count(start) == 0) {
        std::vector<std::string> next;
        for (const std::string& unit : frontier) {
            for (const std::string& target : graph.at(unit)) {
                if (members.count(target) == 0 || cameFrom.count(target) != 0)
                    continue;
                cameFrom[target] = unit;
                next.push_back(target);
            }
        }
        frontier = next;
    }
    std::vector<std::string> circle;
    for (std::string unit = cameFrom.at(start); unit != start; unit = cameFrom.at(unit))
        circle.push_back(unit);
    circle.push_back(start);
    std::reverse(circle.begin(), circle.end());
    std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
    circle.push_back(circle.front());
    return circle;
}

// Names every group of units that reach one another, and for each of its units the shortest
// circle through it.
int reportLoops(const Graph& graph) {
    const auto groups = loops(graph);
    for (const auto& group : groups) {
        std::cerr << group.size() << " units include one another:";
        for (const std::string& unit : group)
            std::cerr << " " << unit;
        std::cerr << "\n";
        const std::set<std::string> members(group.begin(), group.end());
        std::set<std::vector<std::string>> circles;
        for (const std::string& unit : group)
            circles.insert(circleThrough(unit, members, graph));
        for (const auto& circle : circles) {
            std::cerr << "  include loop:";
            for (std::size_t i = 0; i < circle.size(); ++i)
                std::cerr << (i == 0 ? " " : " -> ") << circle[i];
            std::cerr << "\n";
        }
    }
    return static_cast<int>(groups.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_layers SOURCE_ROOT\n";
        return 2;
    }
    const fs::path root = fs::canonical(argv[1]);
    Graph graph;
    int faults = 0;
    int files = 0;
    for (const auto& [layer, allowed] : Allowed) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            ++files;
            faults += readFile(entry.path(), root, layer, graph);
        }
    }
    const int loopCount = reportLoops(graph);
    std::cout << files << " files read, " << faults << " includes going up a layer, " << loopCount
              << " include loops among " << graph.size() << " units\n";
    return faults == 0 && loopCount == 0 && files > 0 ? 0 : 1;
}
