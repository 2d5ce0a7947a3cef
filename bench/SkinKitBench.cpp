#include <ui/skin/SkinKit.h>

#include <benchmark/benchmark.h>

// Making one grain tile: 819 grains stroked nine times each. Each iteration
// asks for a colour value not seen before, so every one makes a tile (and the
// cache keeps it: the iteration count is fixed to bound its growth).
static void BM_GrainTileMade (benchmark::State& state)
{
    juce::uint32 colour = 0xff102030;

    for (auto _ : state)
        benchmark::DoNotOptimize (ui::skinkit::grainTile (juce::Colour (colour++)));
}
BENCHMARK (BM_GrainTileMade)->Iterations (40)->Unit (benchmark::kMillisecond);

// Grain over the whole 580 x 360 canvas at the middle window size (2 points
// per art pixel), from the cached tile, as a skin's background repaints it.
static void BM_GrainFillCanvas (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, 1160, 720, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    juce::Path canvas;
    canvas.addRectangle (0.0f, 0.0f, 580.0f, 360.0f);
    ui::skinkit::fillGrain (g, canvas, juce::Colour (0xfff2ead8), 0.2f, {});

    for (auto _ : state)
        ui::skinkit::fillGrain (g, canvas, juce::Colour (0xfff2ead8), 0.2f, {});
}
BENCHMARK (BM_GrainFillCanvas)->Unit (benchmark::kMillisecond);

// A name too long for the screen: every size from 14 down to 9 is measured
// before it is wrapped at the smallest.
static void BM_DrawLongName (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, 400, 120, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));

    for (auto _ : state)
        ui::skinkit::drawName (g, "Percussion Shaker Long Tail Room Bright 128 BPM Loop", { 10, 10, 178, 60 }, "Avenir Next", "Bold", 14, 9, juce::Colours::black);
}
BENCHMARK (BM_DrawLongName)->Unit (benchmark::kMicrosecond);

// One line of text in an embedded face, as a menu item or a label draws it:
// through the face the skins get, which hands the letters its face lacks to
// a face of the machine, and through the bare face the framework makes from
// the same file; and a line of which half the letters come from two other
// faces. The glyphs are cached after the first drawing, as in the window.
static void drawLine (benchmark::State& state, const juce::Font& f, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 440, 60, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    g.setColour (juce::Colours::black);
    g.setFont (f);

    for (auto _ : state)
        g.drawText (text, 4, 4, 210, 20, juce::Justification::centredLeft, false);
}

static void BM_TextInServedFace (benchmark::State& state)
{
    drawLine (state, ui::skinkit::font ("Futura", 14.0f, "Medium"), "Kick Dusty Tape 04");
}
BENCHMARK (BM_TextInServedFace)->Unit (benchmark::kMicrosecond);

static void BM_TextInBareFace (benchmark::State& state)
{
    juce::MemoryBlock bytes;
    juce::File ("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Medium.otf").loadFileAsData (bytes);
    drawLine (state, juce::Font (juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize())).withHeight (14.0f), "Kick Dusty Tape 04");
}
BENCHMARK (BM_TextInBareFace)->Unit (benchmark::kMicrosecond);

static void BM_TextWithStandIns (benchmark::State& state)
{
    drawLine (state, ui::skinkit::font ("Futura", 14.0f, "Medium"), juce::String::fromUTF8 ("Kick \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xe3\x82\xad\xe3\x83\x83\xe3\x82\xaf 04"));
}
BENCHMARK (BM_TextWithStandIns)->Unit (benchmark::kMicrosecond);
