# The skins name macOS system fonts. Elsewhere each (family, style) they ask
# for is served by an open face from a Debian package (scripts/setup.sh
# installs them), copied from the installed package at configure time and
# compiled into the plug-in as the FontFiles table; the packages' licence texts
# are copied beside the plug-in's artefacts. On macOS the system fonts
# themselves are used and nothing is embedded.
#
# The one table of substitutes, read by the font layer (platform/Fonts.cpp)
# through the generated platform/FontSubstitutes.inc:
#     family | style | substitute | Debian package | installed file
# A style the table lacks gets the family's first row.
set(ZVR_FONT_SUBSTITUTES
    "Futura|Bold|League Spartan Bold|fonts-league-spartan|/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"
    "Futura|Medium|League Spartan Medium|fonts-league-spartan|/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Medium.otf"
    "Futura|Condensed ExtraBold|Bebas Neue Bold|fonts-bebas-neue|/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"
    "Avenir Next|Demi Bold|Lato Semibold|fonts-lato|/usr/share/fonts/truetype/lato/Lato-Semibold.ttf"
    "Avenir Next|Heavy|Lato Heavy|fonts-lato|/usr/share/fonts/truetype/lato/Lato-Heavy.ttf"
    "Avenir Next|Bold|Lato Bold|fonts-lato|/usr/share/fonts/truetype/lato/Lato-Bold.ttf"
    "Avenir Next|Medium|Lato Medium|fonts-lato|/usr/share/fonts/truetype/lato/Lato-Medium.ttf"
    "Avenir Next Condensed|Demi Bold|Roboto Condensed Medium|fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Medium.ttf"
    "Avenir Next Condensed|Bold|Roboto Condensed Bold|fonts-roboto-unhinted|/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"
    "Arial Rounded MT Bold|Regular|Quicksand Bold|fonts-quicksand|/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
    "Menlo|Bold|DejaVu Sans Mono Bold|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf")

set(zvr_font_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/platform")
file(MAKE_DIRECTORY "${zvr_font_dir}")

set(zvr_font_rows "")
set(zvr_font_copies "")
set(zvr_font_packages "")

foreach(row IN LISTS ZVR_FONT_SUBSTITUTES)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 family)
    list(GET fields 1 style)
    list(GET fields 2 substitute)
    list(GET fields 3 package)
    list(GET fields 4 path)

    get_filename_component(file_name "${path}" NAME)
    string(APPEND zvr_font_rows "    { \"${family}\", \"${style}\", \"${substitute}\", \"${file_name}\" },\n")

    if(NOT APPLE)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${path} is missing: install the Debian package ${package} (scripts/setup.sh installs it)")
        endif()

        set(copy "${CMAKE_CURRENT_BINARY_DIR}/fonts/${file_name}")
        if(NOT copy IN_LIST zvr_font_copies)
            configure_file("${path}" "${copy}" COPYONLY)
            list(APPEND zvr_font_copies "${copy}")
        endif()
        list(APPEND zvr_font_packages "${package}")
    endif()
endforeach()

file(CONFIGURE OUTPUT "${zvr_font_dir}/FontSubstitutes.inc"
    CONTENT "// Generated from cmake/SkinFonts.cmake. Do not edit.\n${zvr_font_rows}"
    @ONLY)

if(NOT APPLE)
    zvr_embed_files(ZVR1 FontFiles platform/FontFiles.h "${zvr_font_dir}" ${zvr_font_copies})

    # The fonts' licences travel with the plug-in.
    list(REMOVE_DUPLICATES zvr_font_packages)
    set(zvr_font_licences "")
    foreach(package IN LISTS zvr_font_packages)
        set(licence "${CMAKE_CURRENT_BINARY_DIR}/fonts/licences/${package}.txt")
        configure_file("/usr/share/doc/${package}/copyright" "${licence}" COPYONLY)
        list(APPEND zvr_font_licences "${licence}")
    endforeach()

    add_custom_command(TARGET ZVR1 POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:ZVR1>/Font Licences"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${zvr_font_licences} "$<TARGET_FILE_DIR:ZVR1>/Font Licences"
        VERBATIM)
endif()
