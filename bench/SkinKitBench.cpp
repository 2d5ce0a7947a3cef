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
