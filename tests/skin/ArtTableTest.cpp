/*
 * Checks the generated SkinArt resource table against a hand-written copy. Each row gives a
 * resource's symbol name, original file name and pixel size, plus its data pointer and size taken
 * from SkinArt. The tests compare order and names, decode every entry as a PNG to check its size,
 * and check that covers are opaque 160 by 160 squares. They also check that the name lookups find
 * every name and return nothing for any other, using lookupHash to build a name whose hash
 * collides with a real one.
 */
#include "ui/skin/SkinArt.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <cstring>

namespace
{
namespace arttabletest
{
namespace
{
// One expected entry; bytes and size come from SkinArt itself, so they are compared by address and
// value, not against files on disk.
struct Row
{
    const char* name;
    const char* fileName;
    int width;
    int height;
    const char* bytes;
    int size;
};

// #resource turns the symbol into its name string and resource##Size pastes the matching size
// constant, so each row names its symbol once.
#define ZVR_ART_ROW(resource, file, w, h)                                 \
    {                                                                     \
        #resource, file, w, h, SkinArt::resource, SkinArt::resource##Size \
    }

// The table the skins rely on: names, files, order and pixel sizes.
const Row rows[] = {
    ZVR_ART_ROW (vol1photo_png, "vol1-photo.png", 360, 307),
    ZVR_ART_ROW (vol2character_png, "vol2-character.png", 420, 374),
    ZVR_ART_ROW (vol3character_png, "vol3-character.png", 420, 325),
    ZVR_ART_ROW (coverstarter_png, "cover-starter.png", 160, 160),
    ZVR_ART_ROW (covervol1_png, "cover-vol1.png", 160, 160),
    ZVR_ART_ROW (covervol2_png, "cover-vol2.png", 160, 160),
    ZVR_ART_ROW (covervol3_png, "cover-vol3.png", 160, 160),
    ZVR_ART_ROW (covervol4_png, "cover-vol4.png", 160, 160),
    ZVR_ART_ROW (covervol5_png, "cover-vol5.png", 160, 160),
    ZVR_ART_ROW (covervol6_png, "cover-vol6.png", 160, 160),
    ZVR_ART_ROW (covervol7_png, "cover-vol7.png", 160, 160),
    ZVR_ART_ROW (covervol8_png, "cover-vol8.png", 160, 160),
    ZVR_ART_ROW (vol4character_png, "vol4-character.png", 328, 420),
    ZVR_ART_ROW (vol5character_png, "vol5-character.png", 420, 325),
    ZVR_ART_ROW (vol53dlogo_png, "vol5-3d-logo.png", 480, 420),
    ZVR_ART_ROW (vol53dpadblank_png, "vol5-3d-pad-blank.png", 234, 212),
    ZVR_ART_ROW (vol53dpadorangerest_png, "vol5-3d-pad-orange-rest.png", 234, 212),
    ZVR_ART_ROW (vol53dpadorangelit_png, "vol5-3d-pad-orange-lit.png", 234, 212),
    ZVR_ART_ROW (vol53dpadorangefaded_png, "vol5-3d-pad-orange-faded.png", 234, 212),
    ZVR_ART_ROW (vol53dpadbluerest_png, "vol5-3d-pad-blue-rest.png", 234, 212),
    ZVR_ART_ROW (vol53dpadbluelit_png, "vol5-3d-pad-blue-lit.png", 234, 212),
    ZVR_ART_ROW (vol53dpadbluefaded_png, "vol5-3d-pad-blue-faded.png", 234, 212),
    ZVR_ART_ROW (vol53dpadmintrest_png, "vol5-3d-pad-mint-rest.png", 234, 212),
    ZVR_ART_ROW (vol53dpadmintlit_png, "vol5-3d-pad-mint-lit.png", 234, 212),
    ZVR_ART_ROW (vol53dpadmintfaded_png, "vol5-3d-pad-mint-faded.png", 234, 212),
    ZVR_ART_ROW (vol53dpadlimerest_png, "vol5-3d-pad-lime-rest.png", 234, 212),
    ZVR_ART_ROW (vol53dpadlimelit_png, "vol5-3d-pad-lime-lit.png", 234, 212),
    ZVR_ART_ROW (vol53dpadlimefaded_png, "vol5-3d-pad-lime-faded.png", 234, 212),
    ZVR_ART_ROW (vol53dscreen_png, "vol5-3d-screen.png", 734, 294),
    ZVR_ART_ROW (vol53dknob_png, "vol5-3d-knob.png", 116, 121),
    ZVR_ART_ROW (vol5title_png, "vol5-title.png", 600, 80),
    ZVR_ART_ROW (vol6character_png, "vol6-character.png", 460, 370),
    ZVR_ART_ROW (vol6logo_png, "vol6-logo.png", 420, 346),
    ZVR_ART_ROW (vol4logo_png, "vol4-logo.png", 420, 390),
    ZVR_ART_ROW (vol3logo_png, "vol3-logo.png", 326, 420),
    ZVR_ART_ROW (vol6catportrait_png, "vol6-cat-portrait.png", 187, 260),
    ZVR_ART_ROW (vol6cat_png, "vol6-cat.png", 239, 260),
    ZVR_ART_ROW (vol6books_png, "vol6-books.png", 220, 206),
    ZVR_ART_ROW (vol6vase_png, "vol6-vase.png", 166, 220),
    ZVR_ART_ROW (vol6snake_png, "vol6-snake.png", 139, 260),
    ZVR_ART_ROW (vol6monstera_png, "vol6-monstera.png", 221, 300),
    ZVR_ART_ROW (vol6turntable_png, "vol6-turntable.png", 300, 92),
    ZVR_ART_ROW (vol4flowerred_png, "vol4-flower-red.png", 247, 260),
    ZVR_ART_ROW (vol4flowerblue_png, "vol4-flower-blue.png", 260, 253),
    ZVR_ART_ROW (vol4mpc_png, "vol4-mpc.png", 300, 213),
    ZVR_ART_ROW (vol4beea_png, "vol4-bee-a.png", 120, 104),
    ZVR_ART_ROW (vol4beeb_png, "vol4-bee-b.png", 120, 104),
    ZVR_ART_ROW (vol4beec_png, "vol4-bee-c.png", 119, 120),
    ZVR_ART_ROW (vol4clouda_png, "vol4-cloud-a.png", 360, 150),
    ZVR_ART_ROW (vol4cloudb_png, "vol4-cloud-b.png", 360, 139),
    ZVR_ART_ROW (vol4cloudc_png, "vol4-cloud-c.png", 360, 219),
    ZVR_ART_ROW (vol3drummachine_png, "vol3-drum-machine.png", 360, 65),
    ZVR_ART_ROW (vol7character_png, "vol7-character.png", 420, 323),
    ZVR_ART_ROW (vol7crochet_png, "vol7-crochet.png", 420, 280),
    ZVR_ART_ROW (vol7title_png, "vol7-title.png", 520, 159),
    ZVR_ART_ROW (startercharacter_png, "starter-character.png", 365, 420),
    ZVR_ART_ROW (starterflower_png, "starter-flower.png", 125, 140),
    ZVR_ART_ROW (startersparkle_png, "starter-sparkle.png", 108, 140),
};

#undef ZVR_ART_ROW

// The number of rows, 58, checked against the table's own count.
constexpr int rowCount = (int) (sizeof (rows) / sizeof (rows[0]));

juce::Image decode (const Row& row)
{
    // false makes the stream read the resource in place instead of copying it.
    juce::MemoryInputStream in (row.bytes, (size_t) row.size, false);
    return juce::PNGImageFormat().decodeImage (in);
}

bool isOpaque (const juce::Image& image)
{
    // An image without alpha is opaque by its format; otherwise every pixel must have full alpha.
    if (! image.hasAlphaChannel())
        return true;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0xff)
                return false;

    return true;
}

std::uint32_t lookupHash (const char* name)
{
    std::uint32_t h = 0;

    // Each character is added in base 31, taken first as a signed char so bytes above 0x7f count
    // as negative; unsigned arithmetic wraps modulo 2^32.
    for (; *name != 0; ++name)
        h = 31u * h + static_cast<std::uint32_t> (static_cast<int> (static_cast<signed char> (*name)));

    return h;
}
} // namespace

TEST (ArtTable, ListsEveryPictureInTableOrder)
{
    // Both counts must be 58 before the loop can compare the table entries one to one.
    ASSERT_EQ (SkinArt::namedResourceListSize, 58);
    ASSERT_EQ (rowCount, 58);

    for (int i = 0; i < rowCount; ++i)
    {
        SCOPED_TRACE (rows[i].fileName);
        // Entry i of the name list and of the file list must both match row i.
        EXPECT_STREQ (SkinArt::namedResourceList[i], rows[i].name);
        EXPECT_STREQ (SkinArt::originalFilenames[i], rows[i].fileName);
    }
}

TEST (ArtTable, EveryPictureIsAPngOfItsStatedSize)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fileName);
        ASSERT_NE (row.bytes, nullptr);
        // The resource must be longer than the signature, so the memcmp stays inside it.
        ASSERT_GT (row.size, (int) sizeof (signature));
        // The data starts with the eight-byte PNG file signature.
        EXPECT_EQ (std::memcmp (row.bytes, signature, sizeof (signature)), 0);

        const auto image = decode (row);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
    }
}

TEST (ArtTable, CoversAreOpaqueSquares)
{
    for (const auto& row : rows)
    {
        // Only rows whose file name begins with "cover-" are covers.
        if (std::strncmp (row.fileName, "cover-", 6) != 0)
            continue;

        SCOPED_TRACE (row.fileName);
        const auto image = decode (row);
        // The bounds are 160 by 160 at the origin.
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (160, 160));
        EXPECT_TRUE (isOpaque (image));
    }
}

TEST (ArtTable, LooksUpEveryResourceByName)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        int size = -1;
        // The lookup returns the same pointer as SkinArt's symbol, so it gives the embedded data
        // itself.
        EXPECT_EQ (SkinArt::getNamedResource (row.name, size), row.bytes);
        EXPECT_EQ (size, row.size);
        EXPECT_STREQ (SkinArt::getNamedResourceOriginalFilename (row.name), row.fileName);
    }

    // Two names checked as literals, besides those taken from the table.
    EXPECT_STREQ (SkinArt::getNamedResourceOriginalFilename ("vol4beea_png"), "vol4-bee-a.png");
    EXPECT_STREQ (SkinArt::getNamedResourceOriginalFilename ("vol53dknob_png"), "vol5-3d-knob.png");
}

TEST (ArtTable, NamesOfNoResourceGiveNothing)
{
    // Shares its hash with "covervol1_png" ("ng" and "oH" weigh the same), so
    // only comparing the name itself can turn it away.
    const char* const collision = "covervol1_poH";
    // For "ng", 110 × 31 + 103 = 3513; for "oH", 111 × 31 + 72 = 3513. With the same prefix before
    // them, the whole hashes match.
    ASSERT_EQ (lookupHash (collision), lookupHash ("covervol1_png"));

    // Null, empty, wrong separator, wrong case, one letter off, one letter short, one letter long,
    // the collision, and a file name given instead of a symbol name.
    const char* const names[] = {
        nullptr,
        "",
        "unknown_png",
        "covervol1.png",
        "Covervol1_png",
        "COVERVOL1_PNG",
        "covervol1_pnh",
        "covervol1_pn",
        "covervol1_pngx",
        collision,
        "cover-vol1.png",
    };

    for (const auto* name : names)
    {
        SCOPED_TRACE (name == nullptr ? "(null)" : name);
        // Starts non-zero so the check below shows the lookup sets size to 0 on a miss.
        int size = 12345;
        EXPECT_EQ (SkinArt::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (SkinArt::getNamedResourceOriginalFilename (name), nullptr);
    }
}
} // namespace arttabletest
} // namespace
