// The one-way boundary between the game and its platform, checked on the
// sources themselves: the game includes the device API and its own headers
// only, and the platform includes no game header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kGameFolders = {"app", "gfx", "events", "game", "ui"};

struct Include {
  std::string file;
  int line;
  std::string header;  // as written, with its quotes or angle brackets
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SKYFALL_SOURCE_DIR) / folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (std::regex_search(text, match, directive))
        found.push_back({entry.path().string(), line, match[1].str()});
    }
  }
  return found;
}

bool FromGameFolder(const std::string& header) {
  for (const std::string& folder : kGameFolders)
    if (header.rfind("\"" + folder + "/", 0) == 0) return true;
  return false;
}

// Standard headers and the compiler's intrinsics; nothing of SDL or the host.
bool StandardHeader(const std::string& header) {
  static const std::regex standard(R"(^<([a-z_]+|immintrin\.h)>$)");
  return std::regex_match(header, standard);
}

TEST(Layering, TheGameSeesOnlyTheDeviceApiAndItsOwnHeaders) {
  for (const std::string& folder : kGameFolders) {
    for (const Include& include : IncludesUnder(folder)) {
      const bool allowed = include.header == "\"device.h\"" || FromGameFolder(include.header) ||
                           StandardHeader(include.header);
      EXPECT_TRUE(allowed) << include.file << ":" << include.line << " includes "
                           << include.header;
    }
  }
}

TEST(Layering, ThePlatformIncludesNoGameHeader) {
  for (const Include& include : IncludesUnder("platform")) {
    EXPECT_FALSE(FromGameFolder(include.header))
        << include.file << ":" << include.line << " includes " << include.header;
  }
}

}  // namespace
