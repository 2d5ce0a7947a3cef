// What the skins rely on in the pixels of the embedded pictures: cut-outs that
// are drawn over a painted background are transparent around an opaque
// subject, pictures drawn as they are (covers, the photo, the crochet that
// fills a pad) are opaque, and the pre-rendered Vol. 5 pieces keep their face
// inside the margins that their placement reserves for the shadow.

#include "ui/skin/SkinArt.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <vector>

namespace
{
namespace artpicturestest
{
namespace
{
enum class Kind
{
    opaque, // drawn as it is, every pixel covers what lies below
    cutOut, // drawn over a background: a subject on a transparent ground
    rooted, // a cut-out whose stem runs on into the ground below its bottom edge
    inset // a Vol. 5 face in its shadow margins (6 left, 4 top, 10 right, 16 bottom)
};

struct Case
{
    const char* fileName;
    int width;
    int height;
    Kind kind;
};

const Case cases[] = {
    { "vol1-photo.png", 360, 307, Kind::opaque },
    { "vol2-character.png", 420, 374, Kind::cutOut },
    { "vol3-character.png", 420, 325, Kind::cutOut },
    { "cover-starter.png", 160, 160, Kind::opaque },
    { "cover-vol1.png", 160, 160, Kind::opaque },
    { "cover-vol2.png", 160, 160, Kind::opaque },
    { "cover-vol3.png", 160, 160, Kind::opaque },
    { "cover-vol4.png", 160, 160, Kind::opaque },
    { "cover-vol5.png", 160, 160, Kind::opaque },
    { "cover-vol6.png", 160, 160, Kind::opaque },
    { "cover-vol7.png", 160, 160, Kind::opaque },
    { "cover-vol8.png", 160, 160, Kind::opaque },
    { "vol4-character.png", 328, 420, Kind::cutOut },
    { "vol5-character.png", 420, 325, Kind::cutOut },
    { "vol5-3d-logo.png", 480, 420, Kind::cutOut },
    { "vol5-3d-pad-blank.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-orange-rest.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-orange-lit.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-orange-faded.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-blue-rest.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-blue-lit.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-blue-faded.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-mint-rest.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-mint-lit.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-mint-faded.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-lime-rest.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-lime-lit.png", 234, 212, Kind::inset },
    { "vol5-3d-pad-lime-faded.png", 234, 212, Kind::inset },
    { "vol5-3d-screen.png", 734, 294, Kind::inset },
    { "vol5-3d-knob.png", 116, 121, Kind::inset },
    { "vol5-title.png", 600, 80, Kind::cutOut },
    { "vol6-character.png", 460, 370, Kind::cutOut },
    { "vol6-logo.png", 420, 346, Kind::cutOut },
    { "vol4-logo.png", 420, 390, Kind::cutOut },
    { "vol3-logo.png", 326, 420, Kind::cutOut },
    { "vol6-cat-portrait.png", 187, 260, Kind::cutOut },
    { "vol6-cat.png", 239, 260, Kind::cutOut },
    { "vol6-books.png", 220, 206, Kind::cutOut },
    { "vol6-vase.png", 166, 220, Kind::cutOut },
    { "vol6-snake.png", 139, 260, Kind::cutOut },
    { "vol6-monstera.png", 221, 300, Kind::cutOut },
    { "vol6-turntable.png", 300, 92, Kind::cutOut },
    { "vol4-flower-red.png", 247, 260, Kind::rooted },
    { "vol4-flower-blue.png", 260, 253, Kind::rooted },
    { "vol4-mpc.png", 300, 213, Kind::cutOut },
    { "vol4-bee-a.png", 120, 104, Kind::cutOut },
    { "vol4-bee-b.png", 120, 104, Kind::cutOut },
    { "vol4-bee-c.png", 119, 120, Kind::cutOut },
    { "vol4-cloud-a.png", 360, 150, Kind::cutOut },
    { "vol4-cloud-b.png", 360, 139, Kind::cutOut },
    { "vol4-cloud-c.png", 360, 219, Kind::cutOut },
    { "vol3-drum-machine.png", 360, 65, Kind::cutOut },
    { "vol7-character.png", 420, 323, Kind::cutOut },
    { "vol7-crochet.png", 420, 280, Kind::opaque },
    { "vol7-title.png", 520, 159, Kind::cutOut },
    { "starter-character.png", 365, 420, Kind::cutOut },
    { "starter-flower.png", 125, 140, Kind::cutOut },
    { "starter-sparkle.png", 108, 140, Kind::cutOut },
};

// The shadow margins of a Vol. 5 face; the face fills the rest.
constexpr int marginLeft = 6, marginTop = 4, marginRight = 10, marginBottom = 16;

juce::Rectangle<int> faceOf (const juce::Image& image)
{
    return { marginLeft,
             marginTop,
             image.getWidth() - marginLeft - marginRight,
             image.getHeight() - marginTop - marginBottom };
}

juce::Image decodeEmbedded (const char* fileName)
{
    for (int i = 0; i < SkinArt::namedResourceListSize; ++i)
    {
        if (std::strcmp (SkinArt::originalFilenames[i], fileName) != 0)
            continue;

        int size = 0;
        const auto* bytes = SkinArt::getNamedResource (SkinArt::namedResourceList[i], size);

        if (bytes == nullptr || size <= 0)
            return {};

        juce::MemoryInputStream in (bytes, (size_t) size, false);
        return juce::PNGImageFormat().decodeImage (in);
    }

    return {};
}

// Calls visit (x, y, colour) for every pixel; colours are unpremultiplied.
template <typename Visit>
void forEachPixel (const juce::Image& image, Visit&& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            visit (x, y, data.getPixelColour (x, y));
}

double luma (juce::Colour c)
{
    return 0.2126 * c.getFloatRed() + 0.7152 * c.getFloatGreen() + 0.0722 * c.getFloatBlue();
}

struct Coverage
{
    double opaqueShare = 0.0; // alpha 255
    double clearShare = 0.0; // alpha 0
    int cornerAlpha = 0; // highest alpha in a 4 x 4 patch at each corner
    int edgeAlpha[4] = {}; // highest alpha along the left, top, right and bottom edges
};

Coverage coverageOf (const juce::Image& image)
{
    constexpr int patch = 4;
    const int w = image.getWidth(), h = image.getHeight();
    Coverage c;
    int opaque = 0, clear = 0;

    forEachPixel (image,
                  [&] (int x, int y, juce::Colour colour)
                  {
                      const int a = colour.getAlpha();
                      opaque += a == 255 ? 1 : 0;
                      clear += a == 0 ? 1 : 0;

                      if ((x < patch || x >= w - patch) && (y < patch || y >= h - patch))
                          c.cornerAlpha = std::max (c.cornerAlpha, a);

                      const bool onEdge[4] = { x == 0, y == 0, x == w - 1, y == h - 1 };

                      for (int e = 0; e < 4; ++e)
                          if (onEdge[e])
                              c.edgeAlpha[e] = std::max (c.edgeAlpha[e], a);
                  });

    c.opaqueShare = (double) opaque / (w * h);
    c.clearShare = (double) clear / (w * h);
    return c;
}

// How varied the visible part of a picture is: the spread of its brightness
// and the share of its most common colour at 5 bits a channel (so that grain
// and dithering on one colour still count as that colour).
struct Variety
{
    double lumaDeviation = 0.0;
    double commonestShare = 1.0;
};

Variety varietyOf (const juce::Image& image)
{
    std::map<juce::uint32, int> counts;
    double sum = 0.0, sumOfSquares = 0.0;
    int seen = 0;

    forEachPixel (image,
                  [&] (int, int, juce::Colour c)
                  {
                      if (c.getAlpha() < 128)
                          return;

                      const auto l = luma (c);
                      sum += l;
                      sumOfSquares += l * l;
                      ++seen;
                      ++counts[((juce::uint32) (c.getRed() >> 3) << 10) | ((juce::uint32) (c.getGreen() >> 3) << 5) | (juce::uint32) (c.getBlue() >> 3)];
                  });

    Variety v;

    if (seen == 0)
        return v;

    const auto mean = sum / seen;
    v.lumaDeviation = std::sqrt (std::max (0.0, sumOfSquares / seen - mean * mean));
    int commonest = 0;

    for (const auto& entry : counts)
        commonest = std::max (commonest, entry.second);

    v.commonestShare = (double) commonest / seen;
    return v;
}

// What lies outside the face of a Vol. 5 picture, and where its opaque
// pixels are.
struct Margins
{
    juce::Rectangle<int> opaqueBounds; // of the pixels with alpha 255
    int highestAlpha = 0; // in the margins
    double brightestShadow = 0.0; // luma of margin pixels that show (alpha over 16)
    int bottomShadow = 0; // highest alpha in the bottom margin
};

Margins marginsOf (const juce::Image& image)
{
    const auto face = faceOf (image);
    Margins m;
    bool anyOpaque = false;

    forEachPixel (image,
                  [&] (int x, int y, juce::Colour c)
                  {
                      const int a = c.getAlpha();

                      if (a == 255)
                      {
                          const juce::Rectangle<int> pixel (x, y, 1, 1);
                          m.opaqueBounds = anyOpaque ? m.opaqueBounds.getUnion (pixel) : pixel;
                          anyOpaque = true;
                      }

                      if (face.contains (x, y))
                          return;

                      m.highestAlpha = std::max (m.highestAlpha, a);

                      if (a > 16)
                          m.brightestShadow = std::max (m.brightestShadow, luma (c));

                      if (y >= face.getBottom())
                          m.bottomShadow = std::max (m.bottomShadow, a);
                  });

    return m;
}

bool isOneOf (Kind kind, std::initializer_list<Kind> kinds)
{
    return std::find (kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace

TEST (ArtPictures, TheCasesNameEveryPictureOfTheTable)
{
    ASSERT_EQ ((int) std::size (cases), SkinArt::namedResourceListSize);

    for (int i = 0; i < SkinArt::namedResourceListSize; ++i)
        EXPECT_STREQ (cases[i].fileName, SkinArt::originalFilenames[i]);
}

TEST (ArtPictures, EveryPictureDecodesAtItsStatedSize)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto image = decodeEmbedded (c.fileName);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
    }
}

TEST (ArtPictures, PicturesDrawnAsTheyAreCoverEveryPixel)
{
    for (const auto& c : cases)
    {
        if (c.kind != Kind::opaque)
            continue;

        SCOPED_TRACE (c.fileName);
        const auto image = decodeEmbedded (c.fileName);
        ASSERT_TRUE (image.isValid());
        EXPECT_DOUBLE_EQ (coverageOf (image).opaqueShare, 1.0);
    }
}

TEST (ArtPictures, CutOutsShowAnOpaqueSubjectOnATransparentGround)
{
    // A shadow or glow may fade out at an edge, but nothing that would show
    // as a hard cut: edges stay below about a tenth of full alpha.
    constexpr int faintEdge = 24;

    for (const auto& c : cases)
    {
        if (! isOneOf (c.kind, { Kind::cutOut, Kind::rooted, Kind::inset }))
            continue;

        SCOPED_TRACE (c.fileName);
        const auto image = decodeEmbedded (c.fileName);
        ASSERT_TRUE (image.isValid());
        ASSERT_TRUE (image.hasAlphaChannel());
        const auto coverage = coverageOf (image);

        EXPECT_EQ (coverage.cornerAlpha, 0);
        EXPECT_GE (coverage.opaqueShare, 0.10);
        EXPECT_GE (coverage.clearShare, 0.005);
        EXPECT_LE (coverage.edgeAlpha[0], faintEdge) << "left edge";
        EXPECT_LE (coverage.edgeAlpha[1], faintEdge) << "top edge";
        EXPECT_LE (coverage.edgeAlpha[2], faintEdge) << "right edge";

        if (c.kind != Kind::rooted)
        {
            EXPECT_LE (coverage.edgeAlpha[3], faintEdge) << "bottom edge";
        }
    }
}

TEST (ArtPictures, Vol5FacesFillTheirPlaceAndLeaveTheMarginsToTheShadow)
{
    for (const auto& c : cases)
    {
        if (c.kind != Kind::inset)
            continue;

        SCOPED_TRACE (c.fileName);
        const auto image = decodeEmbedded (c.fileName);
        ASSERT_TRUE (image.isValid());
        const auto face = faceOf (image);
        const auto m = marginsOf (image);

        // No part of the face in a margin, and the face reaching every side
        // of its place (a round knob may stop a pixel or two short).
        EXPECT_TRUE (face.contains (m.opaqueBounds)) << m.opaqueBounds.toString();
        EXPECT_LE (m.opaqueBounds.getX() - face.getX(), 2);
        EXPECT_LE (m.opaqueBounds.getY() - face.getY(), 2);
        EXPECT_LE (face.getRight() - m.opaqueBounds.getRight(), 2);
        EXPECT_LE (face.getBottom() - m.opaqueBounds.getBottom(), 2);

        // The margins hold a soft, dark shadow, which falls mostly below.
        EXPECT_LE (m.highestAlpha, 160);
        EXPECT_LE (m.brightestShadow, 0.4);
        EXPECT_GE (m.bottomShadow, 32);
    }
}

TEST (ArtPictures, Vol5TitleLetteringIsCentredInItsPicture)
{
    // The skin centres the whole picture in the name's box; lettering off
    // to one side would sit off centre there.
    const auto image = decodeEmbedded ("vol5-title.png");
    ASSERT_TRUE (image.isValid());
    const auto lettering = marginsOf (image).opaqueBounds;
    EXPECT_NEAR (lettering.getCentreX(), image.getWidth() / 2, 3) << lettering.toString();
}

TEST (ArtPictures, NoPictureIsNearlyOneFlatColour)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        const auto image = decodeEmbedded (c.fileName);
        ASSERT_TRUE (image.isValid());
        const auto v = varietyOf (image);
        EXPECT_GE (v.lumaDeviation, 0.04);
        EXPECT_LE (v.commonestShare, 0.75);
    }
}

TEST (ArtPictures, Vol4SideBeesShowTheirFaceAndASmile)
{
    // Both side-on bees are one painter's, the second mirrored: the body is
    // the ellipse of 72 x 48 round (58, 62) in the first, its head to the right.
    for (const auto* fileName : { "vol4-bee-a.png", "vol4-bee-b.png" })
    {
        SCOPED_TRACE (fileName);
        const auto image = decodeEmbedded (fileName);
        ASSERT_TRUE (image.isValid());
        const auto mirrored = std::strcmp (fileName, "vol4-bee-b.png") == 0;
        const auto headX = [&] (int x)
        { return mirrored ? image.getWidth() - 1 - x : x; };

        // Wing white (a pale, unsaturated colour) over the head, the body
        // ahead of its two stripes; the eye's glint is a few pixels of it.
        int wingOverHead = 0;
        // The brown ink below the eye and clear of the outline: the mouth.
        std::vector<juce::Point<int>> mouth;

        forEachPixel (image,
                      [&] (int x, int y, juce::Colour c)
                      {
                          const auto bx = (float) headX (x) + 0.5f - 58.0f;
                          const auto by = (float) y + 0.5f - 62.0f;
                          const auto insideBody = (bx * bx) / (36.0f * 36.0f) + (by * by) / (24.0f * 24.0f) < 1.0f;

                          if (insideBody && bx >= 12.0f && c.getAlpha() > 128 && juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 200)
                              ++wingOverHead;

                          const auto brown = juce::Colour (0xff6b4128);
                          const auto near = std::abs (c.getRed() - brown.getRed()) < 40 && std::abs (c.getGreen() - brown.getGreen()) < 40 && std::abs (c.getBlue() - brown.getBlue()) < 40;

                          if (near && c.getAlpha() > 200 && headX (x) >= 72 && headX (x) <= 87 && y >= 63 && y <= 71)
                              mouth.push_back ({ headX (x), y });
                      });

        EXPECT_LE (wingOverHead, 12) << "a wing covers the face";

        // A smile dips lowest in its middle; a hook at one end.
        ASSERT_GE (mouth.size(), 6u);
        int left = 1000, right = -1, lowest = -1;

        for (const auto& p : mouth)
        {
            left = std::min (left, p.x);
            right = std::max (right, p.x);
            lowest = std::max (lowest, p.y);
        }

        double lowestX = 0.0;
        int count = 0;

        for (const auto& p : mouth)
            if (p.y >= lowest - 1)
            {
                lowestX += p.x;
                ++count;
            }

        lowestX /= count;
        EXPECT_NEAR (lowestX, (left + right) / 2.0, 1.0) << "the mouth runs from " << left << " to " << right << " and dips lowest at " << lowestX;
        EXPECT_GE (right - left, 6) << "too short for a smile";
    }
}
} // namespace artpicturestest
} // namespace
