#include "SkinContract.h"

#include <platform/Fonts.h>
#include <ui/skin/PixelSkin.h>

namespace
{
namespace nameletterstest
{
namespace
{
// Names in scripts the looks' own faces lack: Greek and Cyrillic, which some
// of the embedded faces and the machine's common faces have, and Japanese
// kana, which only a font of the machine has.
const char* const names[] = {
    "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 4", // Omega, mu, epsilon with tonos, gamma, alpha
    "\xd0\x91\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0 2", // Be, o, che, ka, a
    "\xe3\x82\xad\xe3\x83\x83\xe3\x82\xaf 1", // ki, small tsu, ku
};

// A private-use character no face draws: each face stands in for it the way
// it stands in for any letter it lacks.
constexpr juce::juce_wchar nowhere = 0x10fffd;

// A place where a look draws a name, at twice the art size. Some looks show
// a title picture of their own where others draw the kit's name; a pad has
// room for a note name's four characters ("C#-1").
struct Surface
{
    const char* name;
    bool everyLookDrawsText;
    int room;
    int width, height;
    std::function<void (ui::Skin&, juce::Graphics&, const juce::String&)> draw;
};

const Surface surfaces[] = {
    { "screen", true, 99, 214, 104, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      {
          ui::ScreenInfo info;
          info.name = text;
          info.caption = "KICK";
          skin.drawScreen (g, contract::screenArea(), info);
      } },
    { "name", false, 99, 300, 60, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      { skin.drawName (g, { 4, 4 }, text); } },
    { "label", true, 99, 210, 30, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      { skin.drawLabel (g, text, { 4, 4, 200, 20 }, juce::Justification::centredLeft, false, false); } },
    { "pad", true, 4, contract::padArea().getWidth() + 5, contract::padArea().getHeight() + 4, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      {
          ui::PadLook look;
          look.noteName = text;
          skin.drawPad (g, contract::padArea(), look);
      } },
    { "pack card", true, 99, 200, 56, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      {
          ui::PackCardLook look;
          look.id = "vol1";
          look.title = text;
          look.soundCount = 12;
          look.installed = true;
          skin.drawPackCard (g, { 0, 0, 200, 56 }, look);
      } },
    { "menu item", true, 99, 220, 24, [] (ui::Skin& skin, juce::Graphics& g, const juce::String& text)
      { skin.getLookAndFeel().drawPopupMenuItem (g, { 0, 0, 220, 24 }, false, true, false, false, false, text, {}, nullptr, nullptr); } },
};

std::vector<std::string> lookIds()
{
    std::vector<std::string> ids { "pixel" };

    for (const auto& factory : ui::PackSkins::packSkinFactories())
        ids.push_back (factory.packId.toStdString());

    return ids;
}

struct NameLetters : ::testing::TestWithParam<std::string>
{
    std::unique_ptr<ui::Skin> skin = GetParam() == "pixel" ? ui::makePixelSkin() : contract::makePackSkin (GetParam());

    void SetUp() override
    {
        ASSERT_NE (skin, nullptr);
        ASSERT_NE (platform::faceWithCharacter (0x30ad, false), nullptr) << "no font of this machine has kana: scripts/setup.sh installs one";
    }

    juce::Image paint (const Surface& surface, const juce::String& text)
    {
        return pictures::paint (
            surface.width,
            surface.height,
            [&] (juce::Graphics& g)
            { surface.draw (*skin, g, text); },
            2);
    }
};
} // namespace

// A letter is drawn when the picture changes as that letter, and nothing
// else, is swapped for a character no face has: a letter that is drawn as the
// face's stand-in (a blank, or a box) leaves the picture as it was.
TEST_P (NameLetters, EveryLetterOfANameIsDrawnWhereTheLookDrawsNames)
{
    for (const auto& surface : surfaces)
    {
        if (! surface.everyLookDrawsText && pictures::same (paint (surface, "KICK"), paint (surface, "SNARE")))
            continue;

        for (const auto* utf8 : names)
        {
            const auto name = juce::String::fromUTF8 (utf8).substring (0, surface.room);
            const auto picture = paint (surface, name);

            for (int i = 0; i < name.length(); ++i)
            {
                const auto letter = name[i];

                if (letter < 128)
                    continue;

                const auto without = name.substring (0, i) + juce::String::charToString (nowhere) + name.substring (i + 1);
                EXPECT_FALSE (pictures::same (picture, paint (surface, without)))
                    << "letter " << i << " (U+" << juce::String::toHexString ((int) letter).toUpperCase() << ") of \""
                    << name << "\" draws nothing on the " << surface.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryLook, NameLetters, ::testing::ValuesIn (lookIds()), [] (const auto& test)
                          { return test.param; });

} // namespace nameletterstest
} // namespace
