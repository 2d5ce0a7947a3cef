#pragma once

#include "ui/skin/Skin.h"

#include <memory>

// Each pack skin lives in a source file of its own, its class in that file's
// unnamed namespace; the file exports nothing but the one factory declared
// here. The registry's table (PackSkins::packSkinFactories) lists them.
namespace ui
{

std::unique_ptr<Skin> makeVol1Skin();
std::unique_ptr<Skin> makeVol2Skin();
std::unique_ptr<Skin> makeVol3Skin();
std::unique_ptr<Skin> makeVol4Skin();
std::unique_ptr<Skin> makeVol5Skin();
std::unique_ptr<Skin> makeVol6Skin();
std::unique_ptr<Skin> makeVol7Skin();
std::unique_ptr<Skin> makeStarterSkin();

} // namespace ui
