# The skins' pictures are compiled into the plug-in as the SkinArt table
# (ui/skin/SkinArt.h). The table is generated at build time from the PNG files
# in resources/ by a small host tool; the pictures themselves are committed and
# made by tools/artgen, which the build never runs.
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

# A plain C++ program with no dependencies, so it builds (and runs) on the
# build machine before anything that needs the table. It runs during the build,
# so it is kept free of the sanitizers: a ThreadSanitizer binary may not start
# under address randomisation, which the build does not turn off.
add_executable(zvr_embed_art "${CMAKE_CURRENT_LIST_DIR}/../tools/embed/EmbedSkinArt.cpp")
set_target_properties(zvr_embed_art PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
target_link_libraries(zvr_embed_art PRIVATE zvr_tool_common)

set(zvr_skin_art_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/ui/skin")
file(MAKE_DIRECTORY "${zvr_skin_art_dir}")

set(zvr_skin_art_inputs)
set(zvr_skin_art_outputs "${zvr_skin_art_dir}/SkinArt.h" "${zvr_skin_art_dir}/SkinArt.cpp")

# The name tools/embed gives the data of a file: the file name with only its
# letters, digits and dots, the dots made underscores.
function(zvr_embedded_name out file_name)
    string(REGEX REPLACE "[^A-Za-z0-9.]" "" name "${file_name}")
    string(REPLACE "." "_" name "${name}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

foreach(file IN LISTS ZVR_SKIN_ART_FILES)
    list(APPEND zvr_skin_art_inputs "${CMAKE_CURRENT_SOURCE_DIR}/resources/${file}")
    zvr_embedded_name(resource "${file}")
    list(APPEND zvr_skin_art_outputs "${zvr_skin_art_dir}/SkinArt_${resource}.cpp")
endforeach()

add_custom_command(
    OUTPUT ${zvr_skin_art_outputs}
    COMMAND zvr_embed_art "${zvr_skin_art_dir}" ${zvr_skin_art_inputs}
    DEPENDS zvr_embed_art ${zvr_skin_art_inputs}
    COMMENT "Embedding the skin pictures"
    VERBATIM)

target_sources(ZVR1 PRIVATE ${zvr_skin_art_outputs})
target_include_directories(ZVR1 PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/generated")

add_subdirectory(tools/artgen)
