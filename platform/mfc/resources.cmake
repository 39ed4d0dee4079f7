# tarvex_add_resources(target FILES script.rc... [INCLUDES folder...] [EXTENSION])
#
# Compiles resource scripts with tarvex-rc into a C++ source that is built into `target`; the
# tables register themselves when the target's module is loaded. EXTENSION puts the module in
# the search order of lookups that name no module (strings by id, dialogs, menus), after the
# current resource module and before the program.
function(tarvex_add_resources target)
    cmake_parse_arguments(A "EXTENSION" "" "FILES;INCLUDES" ${ARGN})
    if(NOT A_FILES)
        message(FATAL_ERROR "tarvex_add_resources(${target}): FILES is required")
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    set(args -o ${out} --depfile ${out}.d)
    if(A_EXTENSION)
        list(APPEND args --extension)
    endif()
    foreach(dir IN LISTS A_INCLUDES)
        get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND args -I ${dir})
    endforeach()
    set(scripts "")
    foreach(file IN LISTS A_FILES)
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND scripts ${file})
    endforeach()
    add_custom_command(OUTPUT ${out}
        COMMAND tarvex-rc ${args} ${scripts}
        DEPENDS tarvex-rc ${scripts}
        DEPFILE ${out}.d
        COMMENT "Compiling resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
    target_link_libraries(${target} PRIVATE TarvexPlatformMfc)
endfunction()
