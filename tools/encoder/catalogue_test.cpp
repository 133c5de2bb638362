/*
 * Checks that loadPicture() refuses art that is missing or blank, with a temporary directory made
 * and deleted around each test.
 */
#include "encoder/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorx::encoder {
namespace {

// An art directory of its own, removed afterwards.
struct ArtDirectory : ::testing::Test {
    // The test's name in the path keeps tests apart when they run at the same time.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() /
        ("quorx_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ArtDirectory() { std::filesystem::create_directories(directory); }
    ~ArtDirectory() override { std::filesystem::remove_all(directory); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the test loads it.
        std::ofstream(directory / (name + ".art"), std::ios::binary) << text;
    }
};

TEST_F(ArtDirectory, MissingArtIsAnError) {
    // An empty title will do, since the error comes before any stamping.
    EXPECT_THROW(loadPicture(directory, STORED_PICTURES[0], Title{}), EncodeError);
}

TEST_F(ArtDirectory, EmptyArtIsAnError) {
    for (const char* text : {"", "\n", "  \n\t\n"}) {
        write(STORED_PICTURES[0].file, text);
        EXPECT_THROW(loadPicture(directory, STORED_PICTURES[0], Title{}), EncodeError)
            << "[" << text << "]";
    }
}

}  // namespace
}  // namespace quorx::encoder
