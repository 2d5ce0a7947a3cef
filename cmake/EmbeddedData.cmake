# Files compiled into a target as a table of bytes (the skin pictures, the
# fonts): tools/embed writes a header with a pointer and a byte size per file,
# one source file per file holding its bytes, and a source file with the name
# lists and the lookups.

# A plain C++ program with no dependencies, so it builds (and runs) on the
# build machine before anything that needs a table. It runs during the build,
# so it is kept free of the sanitizers: a ThreadSanitizer binary may not start
# under address randomisation, which the build does not turn off.
add_executable(zvr_embed_art "${CMAKE_CURRENT_LIST_DIR}/../tools/embed/EmbedSkinArt.cpp")
set_target_properties(zvr_embed_art PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
target_link_libraries(zvr_embed_art PRIVATE zvr_tool_common)

# zvr_embed_files(<target> <table> <include path> <folder> <file>...): the
# files become the namespace <table>, generated into <folder> as <table>.h
# (included as <include path>) and <table>.cpp plus one source per file, all
# compiled into <target>. The table keeps the files' order. The resource names
# in the table are the tool's alone (a file's source is named after the file),
# so the build needs no rule of its own.
function(zvr_embed_files target table include_path folder)
    file(MAKE_DIRECTORY "${folder}")
    set(outputs "${folder}/${table}.h" "${folder}/${table}.cpp")

    foreach(file IN LISTS ARGN)
        get_filename_component(file_name "${file}" NAME)
        list(APPEND outputs "${folder}/${table}_${file_name}.cpp")
    endforeach()

    add_custom_command(
        OUTPUT ${outputs}
        COMMAND zvr_embed_art --table ${table} "${include_path}" "${folder}" ${ARGN}
        DEPENDS zvr_embed_art ${ARGN}
        COMMENT "Embedding ${table}"
        VERBATIM)

    target_sources(${target} PRIVATE ${outputs})
    # Each byte source names its bytes alike, and holds no header worth
    # sharing: they are never batched.
    set_source_files_properties(${outputs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
