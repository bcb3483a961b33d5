// The one-way boundary between the game and its platform, checked on the
// sources themselves: the game includes the device API, its own headers and
// the standard headers on a short list, lifts the fence only where it says
// so, includes no folder of its own above the one it sits in, and the
// platform includes no game header. The build holds the same
// line first (include_check.sh tries the game's include folders) and the
// fence is tried on the compiler by fence_check.sh; this is the second line,
// and the one that sees a relative "../platform/" include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The game's folders from the bottom up, each with its floor: a folder
// includes its own headers and those of lower floors, never a folder beside
// it or above it. The build holds the same order (a library sees only the
// folders of what it links).
const std::vector<std::pair<std::string, int>> kGameFloors = {
    {"gfx", 0}, {"events", 0}, {"app", 1}, {"ui", 2}, {"game", 3}, {"entry", 4}};

// Every standard header the game uses. A new one is a decision, taken here:
// none of them may bring the host (threads, clocks, files, the environment).
// <cerrno> is the log's, to say why its file could not be written.
const std::set<std::string> kStandardHeaders = {
    "<algorithm>", "<cerrno>", "<cmath>", "<cstddef>", "<cstdint>", "<cstdio>",
    "<cstdlib>",   "<cstring>", "<cwchar>", "<limits>", "<list>",   "<map>",
    "<string>",    "<vector>", "<immintrin.h>"};

// The fence lifted on purpose: the log is the game's own file.
const std::set<std::string> kFenceLifts = {"app/Log.cpp:fopen"};

struct Directive {
  std::string file;  // relative to the root
  int line;
  std::string kind;   // "include" or "undef"
  std::string value;  // the header as written, or the name undefined
};

std::vector<Directive> DirectivesUnder(const fs::path& root, const std::string& folder) {
  static const std::regex directive(R"(^\s*#\s*(include|undef)\s*([<"][^>"]+[>"]|\w+))");
  std::vector<Directive> found;
  if (!fs::exists(root / folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (std::regex_search(text, match, directive)) {
        found.push_back({fs::relative(entry.path(), root).generic_string(), line, match[1].str(),
                         match[2].str()});
      }
    }
  }
  return found;
}

// The game folder a header or a file is in ("" for none).
std::string GameFolderOf(const std::string& path) {
  const std::string bare = path.empty() || path[0] != '"' ? path : path.substr(1);
  for (const auto& [folder, floor] : kGameFloors)
    if (bare.rfind(folder + "/", 0) == 0) return folder;
  return "";
}

int FloorOf(const std::string& folder) {
  for (const auto& [name, floor] : kGameFloors)
    if (name == folder) return floor;
  return -1;
}

bool FromGameFolder(const std::string& header) { return !GameFolderOf(header).empty(); }

// Every directive of the game that crosses its boundary, as "file:line what".
std::vector<std::string> GameViolations(const fs::path& root) {
  std::vector<std::string> violations;
  for (const auto& [folder, floor] : kGameFloors) {
    for (const Directive& d : DirectivesUnder(root, folder)) {
      const std::string where = d.file + ":" + std::to_string(d.line);
      if (d.kind == "undef") {
        if (!kFenceLifts.count(d.file + ":" + d.value))
          violations.push_back(where + " lifts the fence on " + d.value);
      } else if (d.value != "\"device.h\"" && !FromGameFolder(d.value) &&
                 !kStandardHeaders.count(d.value)) {
        violations.push_back(where + " includes " + d.value);
      } else if (const std::string to = GameFolderOf(d.value);
                 !to.empty() && to != folder && FloorOf(to) >= floor) {
        violations.push_back(where + " includes " + d.value + ", which is not below " + folder);
      }
    }
  }
  return violations;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layering, TheGameSeesOnlyTheDeviceApiItsOwnHeadersAndListedStandardOnes) {
  std::vector<std::string> violations = GameViolations(SKYFALL_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << Lines(violations);
}

// The check itself, on a planted copy: what a hurried change would add.
TEST(Layering, PlantedHostHeadersFenceLiftsAndUpwardIncludesAreCaught) {
  support::TempFolder root("layering");
  fs::create_directories(fs::path(root.Path()) / "game");
  fs::create_directories(fs::path(root.Path()) / "ui");
  std::ofstream(fs::path(root.Path()) / "game" / "Motion.cpp")
      << "#include \"game/Motion.h\"\n#include <cmath>\n#include <thread>\n"
         "#include <SDL.h>\n#include \"platform/sim.h\"\n#undef time\n"
         "#include \"ui/PopupMenu.h\"\n#include \"entry/Assembly.h\"\n";
  std::ofstream(fs::path(root.Path()) / "ui" / "PopupMenu.cpp")
      << "#include \"app/Screen.h\"\n#include \"game/GameData.h\"\n";
  std::vector<std::string> violations = GameViolations(root.Path());
  std::sort(violations.begin(), violations.end());
  EXPECT_EQ(Lines(violations),
            "game/Motion.cpp:3 includes <thread>\n"
            "game/Motion.cpp:4 includes <SDL.h>\n"
            "game/Motion.cpp:5 includes \"platform/sim.h\"\n"
            "game/Motion.cpp:6 lifts the fence on time\n"
            "game/Motion.cpp:8 includes \"entry/Assembly.h\", which is not below game\n"
            "ui/PopupMenu.cpp:2 includes \"game/GameData.h\", which is not below ui\n");
}

// gfx and events share the bottom floor: neither may include the other.
TEST(Layering, FoldersOnOneFloorDoNotIncludeEachOther) {
  support::TempFolder root("layering");
  fs::create_directories(fs::path(root.Path()) / "gfx");
  std::ofstream(fs::path(root.Path()) / "gfx" / "Surface.h") << "#include \"events/Event.h\"\n";
  EXPECT_EQ(Lines(GameViolations(root.Path())),
            "gfx/Surface.h:1 includes \"events/Event.h\", which is not below gfx\n");
}

TEST(Layering, ThePlatformIncludesNoGameHeader) {
  for (const Directive& d : DirectivesUnder(SKYFALL_SOURCE_DIR, "platform")) {
    EXPECT_FALSE(d.kind == "include" && FromGameFolder(d.value))
        << d.file << ":" << d.line << " includes " << d.value;
  }
}

}  // namespace
