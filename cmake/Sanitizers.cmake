# ZVR_SANITIZE selects a sanitizer build for the whole tree, JUCE included:
# "address;undefined" or "thread". Empty builds without one.
set(ZVR_SANITIZE "" CACHE STRING "Sanitizers: address;undefined or thread")

if(ZVR_SANITIZE)
    list(JOIN ZVR_SANITIZE "," zvr_sanitizers)
    add_compile_options(-fsanitize=${zvr_sanitizers} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${zvr_sanitizers})

    if("undefined" IN_LIST ZVR_SANITIZE)
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()
endif()
