#include "core/PriceFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::TempDir;

void writeText(const std::filesystem::path& path, const std::string& text) {
    testing_support::writeBytes(path, {text.begin(), text.end()});
}

// The file holds the plain number the column space's window writes; anything else is no price and
// the default stands, for that window and the ledger alike.
TEST(PriceFile, ReadsThePlainNumberTheWindowWrites) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12.50", 1250},         {" 7.5\r\n", 750}, {"0", 0},
        {"100000.00", 10000000}, {"12,50", 1000},   {"-1", 1000},
        {"100000.01", 1000},     {"", 1000},        {"on iki", 1000},
        {"12.50 TL", 1000},
    };
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    EXPECT_EQ(core::readColumnPrice(files), core::kDefaultPrice) << "no file";
    for (const auto& [text, kurus] : cases) {
        writeText(dir.path() / "VELOKRAN.FYT", text);
        EXPECT_EQ(core::readColumnPrice(files), kurus) << text;
    }
}

TEST(PriceFile, WritesThePriceWithTwoDecimalsAndReadsItBack) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    ASSERT_TRUE(core::writeColumnPrice(files, 1205));
    const auto bytes = testing_support::readBytes(dir.path() / "VELOKRAN.FYT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12.05");
    EXPECT_EQ(core::readColumnPrice(files), 1205);
}

} // namespace
