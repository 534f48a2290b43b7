/*
 * Tests blocks made of an 8-byte header, four fixed bytes and then the plain size as a
 * little-endian 32-bit number, followed by a zlib stream. The carried blocks are unpacked and
 * compared with the plain files carried beside them; the other tests pack their own data and then
 * alter the block. Unpacking signals failure by an empty string, so the failure cases all start
 * from data that is not empty.
 */
#include "resources/packed_block.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/resource_files.h"
#include "resources/resource_pack.h"

namespace kethra::resources {
namespace {

// The span only views the string, which must outlive it. A temporary passed within one call
// expression lives long enough.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string text_of(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

// Writes the lowest byte first: 1000, which is 0x3E8, becomes E8 03 00 00.
void set_u32(std::string& block, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) block[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(PackedBlockTest, TheCarriedBlocksUnpackToTheirFiles) {
  auto pack = resource_pack();
  ASSERT_EQ(pack.size(), 4u);
  const char* names[] = {"1.zip", "1.txt", "2.txt", "3.txt"};
  for (std::size_t i = 0; i < pack.size(); ++i) {
    const EmbeddedFile& block = pack[i];
    EXPECT_EQ(block.name, names[i]);
    // Ten bytes are the header plus the two zlib bytes read below, so those indexes are in range.
    ASSERT_GE(block.bytes.size(), 10u);
    EXPECT_EQ(text_of(block.bytes.first(4)), std::string("\x0D\x0F\x3E\x03", 4));
    EXPECT_EQ(block.bytes[8], 0x78);
    EXPECT_EQ(block.bytes[9], 0x9C);
    std::uint32_t stated = block.bytes[4] | block.bytes[5] << 8 | block.bytes[6] << 16 | block.bytes[7] << 24;
    std::string unpacked = unpack_data(block.bytes);
    EXPECT_EQ(unpacked.size(), stated) << block.name;
    // The archive is not compared with a plain file; instead its first bytes are checked below for
    // the zip signature.
    if (block.name != "1.zip") {
      const EmbeddedFile* plain = find_resource_file(block.name);
      ASSERT_NE(plain, nullptr) << block.name;
      EXPECT_EQ(unpacked, text_of(plain->bytes)) << block.name;
    }
  }
  EXPECT_EQ(unpack_data(pack[0].bytes).substr(0, 4), std::string("PK\x03\x04", 4));
}

TEST(PackedBlockTest, PackingRoundTripsAndIsDeterministic) {
  std::string data;
  // Gives byte values from 0 to 250, zero bytes included, so a length taken from a terminator
  // would be noticed.
  for (int i = 0; i < 5000; ++i) data += static_cast<char>((i * 7919) % 251);
  std::string block = pack_data(bytes_of(data));
  EXPECT_EQ(block, pack_data(bytes_of(data)));
  EXPECT_EQ(unpack_data(bytes_of(block)), data);
  std::string one = pack_data(bytes_of(std::string("A")));
  EXPECT_EQ(unpack_data(bytes_of(one)), "A");
}

TEST(PackedBlockTest, InvalidBlocksGiveTheEmptyResult) {
  const std::string data(3000, 'k');
  // The damaged cases start from this one good block, so each fails for its own change.
  const std::string good = pack_data(bytes_of(data));
  struct Case {
    const char* what;
    std::string block;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"seven bytes", good.substr(0, 7)});
  cases.push_back({"header only", good.substr(0, 8)});
  std::string magic = good;
  magic[0] = 0x0E;
  cases.push_back({"wrong magic", magic});
  std::string zero = good;
  set_u32(zero, 4, 0);
  cases.push_back({"size zero", zero});
  std::string lying = good;
  set_u32(lying, 4, 1000);  // 3000 bytes do not fit in twice 1000
  cases.push_back({"stated size too small", lying});
  std::string corrupt = good;
  // Starting at 12 leaves the header and the two zlib bytes intact, so the failure has to come
  // from the compressed data itself.
  for (std::size_t i = 12; i < corrupt.size(); i += 3) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
  cases.push_back({"corrupt stream", corrupt});
  std::string checksum = good;
  // A zlib stream ends with a checksum of the plain data, so here the data still inflates and just
  // the final comparison fails.
  checksum.back() = static_cast<char>(checksum.back() ^ 1);
  cases.push_back({"bad checksum", checksum});
  cases.push_back({"truncated stream", good.substr(0, good.size() - 6)});
  std::string not_zlib = good;
  not_zlib[8] = 0x12;
  cases.push_back({"no zlib header", not_zlib});
  for (const Case& c : cases) EXPECT_EQ(unpack_data(bytes_of(c.block)), "") << c.what;
}

TEST(PackedBlockTest, AStatedSizeWithinTwiceTheDataGivesTheInflatedBytes) {
  const std::string data(3000, 'k');
  std::string block = pack_data(bytes_of(data));
  // The stated size is a limit, not the result's length: 1500 just passes, as twice 1500 is 3000,
  // and 100000 still gives 3000 bytes.
  for (std::uint32_t stated : {1500u, 3000u, 100000u}) {
    set_u32(block, 4, stated);
    EXPECT_EQ(unpack_data(bytes_of(block)), data) << stated;
  }
}

}  // namespace
}  // namespace kethra::resources
