// The build and the embedding tool agree on the names of embedded data: a file
// name keeps only its letters and digits, the dot before its extension written
// as '_'. The table is made by the build's own function.

#include <embed/EmbedTest.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace embeddeddatatest
{
TEST (EmbeddedData, EveryFileIsFoundUnderItsNameWhateverDotsItsNameHolds)
{
    struct Case
    {
        const char* fileName;
        const char* resourceName;
        const char* bytes;
        int size;
    };

    const Case cases[] = {
        { "two.dots.txt", "twodots_txt", EmbedTest::twodots_txt, EmbedTest::twodots_txtSize },
        { "Font-Name.Bold.otf", "FontNameBold_otf", EmbedTest::FontNameBold_otf, EmbedTest::FontNameBold_otfSize },
        { "no extension", "noextension", EmbedTest::noextension, EmbedTest::noextensionSize },
    };

    ASSERT_EQ (EmbedTest::namedResourceListSize, (int) std::size (cases));

    for (int i = 0; i < EmbedTest::namedResourceListSize; ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.fileName);
        const auto expected = std::string ("bytes of ") + c.fileName + "\n";

        EXPECT_STREQ (EmbedTest::namedResourceList[i], c.resourceName);
        EXPECT_STREQ (EmbedTest::originalFilenames[i], c.fileName);
        EXPECT_STREQ (EmbedTest::getNamedResourceOriginalFilename (c.resourceName), c.fileName);
        EXPECT_EQ (std::string (c.bytes, (size_t) c.size), expected);

        int size = 0;
        EXPECT_EQ (EmbedTest::getNamedResource (c.resourceName, size), c.bytes);
        EXPECT_EQ (size, c.size);
    }
}
} // namespace embeddeddatatest
} // namespace
