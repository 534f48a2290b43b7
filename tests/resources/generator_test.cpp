// The generator rebuilds the committed resources byte for byte, and refuses
// catalogues whose pictures would break the rules.
#include "tools/resgen/generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace kethra::resgen {
namespace {

namespace fs = std::filesystem;

// Loads the font once and keeps the outcome, so a failed load is not tried again. The pointer
// leads into the static and stays valid; null tells the tests to skip.
const Unifont* font() {
  static const std::optional<Unifont> loaded = [] {
    std::string error;
    return Unifont::load(kDefaultUnifontPath, &error);
  }();
  return loaded ? &*loaded : nullptr;
}

std::string read(const fs::path& path) {
  // Binary mode keeps line ends untouched on Windows. A file that cannot be opened reads as empty,
  // which then shows up as a difference.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

fs::path committed(const std::string& name) {
  // Going through u8string makes the path take the name as UTF-8; a plain string would be read in
  // the local code page on Windows.
  return fs::path(KETHRA_SOURCE_DIR) / "resources" / fs::path(std::u8string(name.begin(), name.end()));
}

resources::Catalogue parse(const std::string& text) {
  resources::ParseResult r = resources::parse_catalogue(text);
  // The EXPECT records a parse error without stopping, and the caller goes on with an empty
  // catalogue.
  EXPECT_TRUE(r.catalogue) << r.error;
  return r.catalogue.value_or(resources::Catalogue{});
}

std::string faults_of(const Generated& g) {
  std::string all;
  for (const std::string& f : g.faults) all += platform::gbk_to_utf8(f) + "\n";
  return all;
}

TEST(GeneratorTest, RebuildsTheCommittedFilesByteForByte) {
  if (!font()) GTEST_SKIP() << "no font at " << kDefaultUnifontPath;
  Generated g = generate(resources::catalogue(), *font());
  ASSERT_TRUE(g.ok()) << faults_of(g);
  EXPECT_EQ(g.files.size(), 221u + 4u + 4u);
  // Comparing inside EXPECT_TRUE prints just the file name on a mismatch, not two blocks of binary
  // data.
  for (const auto& [name, bytes] : g.files) EXPECT_TRUE(read(committed(name)) == bytes) << name << " differs";

  // Nothing stale lies next to them.
  std::size_t bmps = 0;
  // The loop above looks only at generated names, so a picture left behind after its row was
  // removed is noticed by this count.
  for (const auto& e : fs::recursive_directory_iterator(fs::path(KETHRA_SOURCE_DIR) / "resources" / fs::path(u8"图片")))
    if (e.is_regular_file()) ++bmps;
  EXPECT_EQ(bmps, 221u);
}

TEST(GeneratorTest, RefusesPicturesThatBreakTheRules) {
  if (!font()) GTEST_SKIP() << "no font at " << kDefaultUnifontPath;
  const std::string head = "[templates]\n";
  struct Case {
    const char* what;
    std::string catalogue;
    const char* fault;
  };
  // In the first case a picture 48 wide meets a region 40 wide. In the second, two rows share
  // size, look and caption, so their pictures cannot be told apart.
  const Case cases[] = {
      {"too big for its region", head + "图片 | a1 | button | 确定 | normal | 48x24 | 0,0,40,40 R\n", "does not fit in"},
      {"two looks alike", head + "图片 | a1 | button | 确定 | normal | 48x24 | none\n图片 | a2 | button | 确定 | normal | 48x24 | none\n",
       "matches inside"},
      {"caption wider than the tile", head + "图片 | a1 | button | 确定确定 | normal | 48x24 | none\n",
       "caption does not fit"},
      {"unknown suit", head + "图片 | a1 | suit | 星星 | normal | 20x20 | none\n", "unknown suit"},
      {"text wider than its region",
       "[texts]\n请出牌... | 0 | ffd75c-101010 | 0.9 | 0,0,30,40 PlayBattle\n", "does not fit"},
  };
  for (const Case& c : cases) {
    Generated g = generate(parse(c.catalogue), *font());
    EXPECT_FALSE(g.ok()) << c.what;
    // One fault withholds all files, so a refused catalogue never yields part of a set.
    EXPECT_TRUE(g.files.empty()) << c.what;
    EXPECT_NE(faults_of(g).find(c.fault), std::string::npos) << c.what << " gave:\n" << faults_of(g);
  }
}

}  // namespace
}  // namespace kethra::resgen
