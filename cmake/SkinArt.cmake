# The skins' pictures are compiled into the plug-in as the SkinArt table
# (ui/skin/SkinArt.h). The table is generated at build time from the PNG files
# in resources/ (cmake/EmbeddedData.cmake); the pictures themselves are
# committed and made by tools/artgen, which the build never runs.
#
# The order below is the table's order: namedResourceList, originalFilenames
# and every index into them follow it.
set(ZVR_SKIN_ART_FILES
    vol1-photo.png
    vol2-character.png
    vol3-character.png
    cover-starter.png
    cover-vol1.png
    cover-vol2.png
    cover-vol3.png
    cover-vol4.png
    cover-vol5.png
    cover-vol6.png
    cover-vol7.png
    cover-vol8.png
    vol4-character.png
    vol5-character.png
    vol5-3d-logo.png
    vol5-3d-pad-blank.png
    vol5-3d-pad-orange-rest.png
    vol5-3d-pad-orange-lit.png
    vol5-3d-pad-orange-faded.png
    vol5-3d-pad-blue-rest.png
    vol5-3d-pad-blue-lit.png
    vol5-3d-pad-blue-faded.png
    vol5-3d-pad-mint-rest.png
    vol5-3d-pad-mint-lit.png
    vol5-3d-pad-mint-faded.png
    vol5-3d-pad-lime-rest.png
    vol5-3d-pad-lime-lit.png
    vol5-3d-pad-lime-faded.png
    vol5-3d-screen.png
    vol5-3d-knob.png
    vol5-title.png
    vol6-character.png
    vol6-logo.png
    vol4-logo.png
    vol3-logo.png
    vol6-cat-portrait.png
    vol6-cat.png
    vol6-books.png
    vol6-vase.png
    vol6-snake.png
    vol6-monstera.png
    vol6-turntable.png
    vol4-flower-red.png
    vol4-flower-blue.png
    vol4-mpc.png
    vol4-bee-a.png
    vol4-bee-b.png
    vol4-bee-c.png
    vol4-cloud-a.png
    vol4-cloud-b.png
    vol4-cloud-c.png
    vol3-drum-machine.png
    vol7-character.png
    vol7-crochet.png
    vol7-title.png
    starter-character.png
    starter-flower.png
    starter-sparkle.png)

set(zvr_skin_art_inputs "")

foreach(file IN LISTS ZVR_SKIN_ART_FILES)
    list(APPEND zvr_skin_art_inputs "${CMAKE_CURRENT_SOURCE_DIR}/resources/${file}")
endforeach()

zvr_embed_files(ZVR1 SkinArt ui/skin/SkinArt.h "${CMAKE_CURRENT_BINARY_DIR}/generated/ui/skin" ${zvr_skin_art_inputs})
target_include_directories(ZVR1 PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/generated")

add_subdirectory(tools/artgen)
