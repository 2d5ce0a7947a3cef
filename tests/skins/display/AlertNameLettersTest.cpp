#include <skins/SkinContract.h>

#include <support/XErrors.h>
#include <ui/skin/PixelSkin.h>

namespace
{
namespace alertnameletterstest
{
// The alerts and the name prompt of every look, with a name in their message
// and in the prompt's field: each letter is drawn, whichever font of the
// look's or the framework's choosing the alert and its field draw in.
namespace
{
const char* const names[] = {
    "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1", // Greek
    "\xd0\x91\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0", // Cyrillic
    "\xe3\x82\xad\xe3\x83\x83\xe3\x82\xaf", // kana
};

// A private-use character no face draws.
constexpr juce::juce_wchar nowhere = 0x10fffd;

std::vector<std::string> lookIds()
{
    std::vector<std::string> ids { "pixel" };

    for (const auto& factory : ui::PackSkins::packSkinFactories())
        ids.push_back (factory.packId.toStdString());

    return ids;
}

struct AlertNameLetters : ::testing::TestWithParam<std::string>
{
    void SetUp() override
    {
        display::ignoreXErrors();
        ASSERT_NE (skin, nullptr);
    }

    std::unique_ptr<ui::Skin> skin = GetParam() == "pixel" ? ui::makePixelSkin() : contract::makePackSkin (GetParam());

    // The prompt as the editor builds it: a message and a text field.
    juce::Image prompt (const juce::String& message, const juce::String& field)
    {
        juce::AlertWindow alert ("Save Preset", message, juce::MessageBoxIconType::NoIcon);
        alert.setLookAndFeel (&skin->getLookAndFeel());
        alert.addTextEditor ("name", field);
        alert.addButton ("SAVE", 1);
        alert.setSize (360, 180);
        auto image = alert.createComponentSnapshot (alert.getLocalBounds());
        alert.setLookAndFeel (nullptr);
        return image;
    }
};
} // namespace

TEST_P (AlertNameLetters, EveryLetterOfTheMessageAndTheFieldIsDrawn)
{
    for (const auto* utf8 : names)
    {
        const auto name = juce::String::fromUTF8 (utf8);
        const auto message = "Replace \"" + name + "\"?";
        const auto picture = prompt (message, name);

        for (int i = 0; i < name.length(); ++i)
        {
            const auto without = name.substring (0, i) + juce::String::charToString (nowhere) + name.substring (i + 1);
            const auto letter = "letter " + juce::String (i) + " of \"" + name + "\"";
            EXPECT_FALSE (pictures::same (picture, prompt ("Replace \"" + without + "\"?", name))) << letter << " draws nothing in the message";
            EXPECT_FALSE (pictures::same (picture, prompt (message, without))) << letter << " draws nothing in the field";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryLook, AlertNameLetters, ::testing::ValuesIn (lookIds()), [] (const auto& test)
                          { return test.param; });
} // namespace alertnameletterstest
} // namespace
