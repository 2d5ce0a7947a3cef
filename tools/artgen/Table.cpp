/*
 * Builds the table of every picture the generator writes, each with its file name, size, opacity
 * and painter. Entries without finished art use a placeholder painter, a tinted rounded card with
 * a cross and its label, made through the local stub helper. The Vol. 5 pads come from calling
 * vol5Pad with four colours and three states, giving twelve entries from one function. The covers
 * are all 160 by 160 and opaque.
 */
#include "Pictures.h"

namespace artgen
{
Painter placeholder (const char* label, juce::Colour colour)
{
    // The label pointer and colour are captured by value, so the label must outlive the painter;
    // the table passes string literals.
    return [label, colour] (juce::Image& image)
    {
        juce::Graphics g (image);
        // The card sits 2 px inside the image; its border is a further 1 px in, so the 2 px stroke
        // stays inside the card.
        const auto area = image.getBounds().toFloat().reduced (2.0f);
        g.setColour (colour.withAlpha (0.85f));
        g.fillRoundedRectangle (area, 12.0f);
        g.setColour (colour.darker (0.6f));
        g.drawRoundedRectangle (area.reduced (1.0f), 12.0f, 2.0f);
        g.drawLine (area.getX() + 12.0f, area.getY() + 12.0f, area.getRight() - 12.0f, area.getBottom() - 12.0f, 1.0f);
        g.drawLine (area.getRight() - 12.0f, area.getY() + 12.0f, area.getX() + 12.0f, area.getBottom() - 12.0f, 1.0f);
        // Text is 12 percent of the card height, clamped to 9 to 22: a 307 high image gives a 303
        // high card, 36.4, clamped to 22.
        const float size = juce::jlimit (9.0f, 22.0f, area.getHeight() * 0.12f);
        drawTextCentred (g, label, area.reduced (6.0f), font (Face::sansBold, size), juce::Colours::white);
    };
}

std::vector<Picture> allPictures()
{
    const juce::Colour starter (0xffe98aa8), vol1 (0xff7d9a6b), vol2 (0xff2aa39a), vol3 (0xff3567c9), vol4 (0xffe8913a),
        vol5 (0xffc8843c), vol6 (0xff6f8296), vol7 (0xff6b7a3a);

    // Placeholder entries are always cut-outs, with the painter built from the label and tint.
    const auto stub = [] (const char* file, int w, int h, const char* label, juce::Colour c)
    { return Picture { file, w, h, false, placeholder (label, c), true }; };

    return {
        stub ("vol1-photo.png", 360, 307, "VOL1 PHOTO", vol1),
        stub ("vol2-character.png", 420, 374, "VOL2 CHARACTER", vol2),
        stub ("vol3-character.png", 420, 325, "VOL3 CHARACTER", vol3),
        { "cover-starter.png", 160, 160, true, coverStarter },
        { "cover-vol1.png", 160, 160, true, coverVol1 },
        { "cover-vol2.png", 160, 160, true, coverVol2 },
        { "cover-vol3.png", 160, 160, true, coverVol3 },
        { "cover-vol4.png", 160, 160, true, coverVol4 },
        { "cover-vol5.png", 160, 160, true, coverVol5 },
        { "cover-vol6.png", 160, 160, true, coverVol6 },
        { "cover-vol7.png", 160, 160, true, coverVol7 },
        { "cover-vol8.png", 160, 160, true, coverVol8 },
        stub ("vol4-character.png", 328, 420, "VOL4 CHARACTER", vol4),
        stub ("vol5-character.png", 420, 325, "VOL5 CHARACTER", vol5),
        { "vol5-3d-logo.png", 480, 420, false, vol5Logo },
        { "vol5-3d-pad-blank.png", 234, 212, false, vol5PadBlank },
        { "vol5-3d-pad-orange-rest.png", 234, 212, false, vol5Pad (juce::Colour (0xfff0a160), 0) },
        { "vol5-3d-pad-orange-lit.png", 234, 212, false, vol5Pad (juce::Colour (0xfff0a160), 1) },
        { "vol5-3d-pad-orange-faded.png", 234, 212, false, vol5Pad (juce::Colour (0xfff0a160), 2) },
        { "vol5-3d-pad-blue-rest.png", 234, 212, false, vol5Pad (juce::Colour (0xff8cb4e0), 0) },
        { "vol5-3d-pad-blue-lit.png", 234, 212, false, vol5Pad (juce::Colour (0xff8cb4e0), 1) },
        { "vol5-3d-pad-blue-faded.png", 234, 212, false, vol5Pad (juce::Colour (0xff8cb4e0), 2) },
        { "vol5-3d-pad-mint-rest.png", 234, 212, false, vol5Pad (juce::Colour (0xff8fd6b8), 0) },
        { "vol5-3d-pad-mint-lit.png", 234, 212, false, vol5Pad (juce::Colour (0xff8fd6b8), 1) },
        { "vol5-3d-pad-mint-faded.png", 234, 212, false, vol5Pad (juce::Colour (0xff8fd6b8), 2) },
        { "vol5-3d-pad-lime-rest.png", 234, 212, false, vol5Pad (juce::Colour (0xffbfd977), 0) },
        { "vol5-3d-pad-lime-lit.png", 234, 212, false, vol5Pad (juce::Colour (0xffbfd977), 1) },
        { "vol5-3d-pad-lime-faded.png", 234, 212, false, vol5Pad (juce::Colour (0xffbfd977), 2) },
        { "vol5-3d-screen.png", 734, 294, false, vol5Screen },
        { "vol5-3d-knob.png", 116, 121, false, vol5Knob },
        { "vol5-title.png", 600, 80, false, vol5Title },
        stub ("vol6-character.png", 460, 370, "VOL6 CHARACTER", vol6),
        { "vol6-logo.png", 420, 346, false, vol6Logo },
        { "vol4-logo.png", 420, 390, false, vol4Logo },
        { "vol3-logo.png", 326, 420, false, vol3Logo },
        { "vol6-cat-portrait.png", 187, 260, false, vol6CatPortrait },
        { "vol6-cat.png", 239, 260, false, vol6Cat },
        { "vol6-books.png", 220, 206, false, vol6Books },
        { "vol6-vase.png", 166, 220, false, vol6Vase },
        { "vol6-snake.png", 139, 260, false, vol6Snake },
        { "vol6-monstera.png", 221, 300, false, vol6Monstera },
        { "vol6-turntable.png", 300, 92, false, vol6Turntable },
        { "vol4-flower-red.png", 247, 260, false, vol4FlowerRed },
        { "vol4-flower-blue.png", 260, 253, false, vol4FlowerBlue },
        { "vol4-mpc.png", 300, 213, false, vol4DrumMachine },
        { "vol4-bee-a.png", 120, 104, false, vol4BeeA },
        { "vol4-bee-b.png", 120, 104, false, vol4BeeB },
        { "vol4-bee-c.png", 119, 120, false, vol4BeeC },
        { "vol4-cloud-a.png", 360, 150, false, vol4CloudA },
        { "vol4-cloud-b.png", 360, 139, false, vol4CloudB },
        { "vol4-cloud-c.png", 360, 219, false, vol4CloudC },
        { "vol3-drum-machine.png", 360, 65, false, vol3DrumMachine },
        stub ("vol7-character.png", 420, 323, "VOL7 CHARACTER", vol7),
        { "vol7-crochet.png", 420, 280, true, vol7Crochet },
        { "vol7-title.png", 520, 159, false, vol7Title },
        stub ("starter-character.png", 365, 420, "STARTER CHARACTER", starter),
        { "starter-flower.png", 125, 140, false, starterFlower },
        { "starter-sparkle.png", 108, 140, false, starterSparkle },
    };
}
} // namespace artgen
