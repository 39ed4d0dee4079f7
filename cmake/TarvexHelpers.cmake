# Shared build helpers: every library, test, benchmark and fuzz target of the project is
# declared through these so that all of them are built, labelled and exported the same way.

set_property(GLOBAL PROPERTY TARVEX_BUILT_TARGETS "")
set(TARVEX_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TarvexTestSuites.cmake)

# Shared libraries are linked with every symbol resolved, except under clang's sanitizers, whose
# runtime lives only in the executables.
if(TARVEX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(TARVEX_NO_UNDEFINED "")
else()
    set(TARVEX_NO_UNDEFINED "LINKER:--no-undefined")
endif()

function(_tarvex_note_target name kind)
    set_property(GLOBAL APPEND PROPERTY TARVEX_BUILT_TARGETS "${kind} ${name}")
endfunction()

# Public include folders, public and private libraries of a library target.
function(_tarvex_use name public_include libs private_libs)
    if(public_include)
        target_include_directories(${name} PUBLIC ${public_include})
    endif()
    if(libs)
        target_link_libraries(${name} PUBLIC ${libs})
    endif()
    if(private_libs)
        target_link_libraries(${name} PRIVATE ${private_libs})
    endif()
endfunction()

# tarvex_add_static_library(name SOURCES ... [PUBLIC_INCLUDE dirs] [LIBS ...] [NO_UNITY])
# A static PIC library compiled into each deliverable that links it. Its symbols are hidden so
# a shared library that links it exports only what its own export list names.
function(tarvex_add_static_library name)
    cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    _tarvex_unity_product(${name} A_SOURCES A_NO_UNITY)
    add_library(${name} STATIC ${A_SOURCES})
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    _tarvex_use(${name} "${A_PUBLIC_INCLUDE}" "${A_LIBS}" "${A_PRIVATE_LIBS}")
    if(_tarvex_unity_on)
        _tarvex_unity_warnings(${name})
    endif()
    _tarvex_pch(${name} tarvex_pch_hidden)
    _tarvex_note_target(${name} "static")
endfunction()

# tarvex_add_shared_library(Name SOURCES ... EXPORTS sym ... [EXPORTS_CXX pattern ...]
#                           [PUBLIC_INCLUDE dirs] [LIBS ...] [PRIVATE_LIBS ...] [NO_UNITY])
# Builds lib<Name>.so exporting exactly the listed C symbols (and C++ symbols matching the
# EXPORTS_CXX demangled patterns, where "Name(*" means every overload of the function Name and
# "Class::*" every member of Class); everything else stays local through a version script.
function(tarvex_add_shared_library name)
    cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;EXPORTS;EXPORTS_CXX;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    _tarvex_unity_product(${name} A_SOURCES A_NO_UNITY)
    add_library(${name} SHARED ${A_SOURCES})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
    set(body "{\n  global:\n")
    foreach(sym IN LISTS A_EXPORTS)
        string(APPEND body "    ${sym};\n")
    endforeach()
    if(A_EXPORTS_CXX)
        string(APPEND body "    extern \"C++\" {\n")
        foreach(sym IN LISTS A_EXPORTS_CXX)
            # "Name(*" stands for every overload of the function Name: the linker's script
            # language has no '(' so the name must be followed by a non-identifier character.
            string(REPLACE "(*" "[^A-Za-z0-9_]*" sym "${sym}")
            string(APPEND body "      ${sym};\n")
        endforeach()
        string(APPEND body "    };\n")
    endif()
    string(APPEND body "  local: *;\n};\n")
    file(GENERATE OUTPUT ${script} CONTENT "${body}")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${script}" ${TARVEX_NO_UNDEFINED})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
    _tarvex_use(${name} "${A_PUBLIC_INCLUDE}" "${A_LIBS}" "${A_PRIVATE_LIBS}")
    if(_tarvex_unity_on)
        _tarvex_unity_warnings(${name})
    endif()
    _tarvex_pch(${name} tarvex_pch_hidden)
    _tarvex_note_target(${name} "shared")
endfunction()

# tarvex_add_platform_library(Name SOURCES ... [PUBLIC_INCLUDE dirs] [LIBS ...] [NO_UNITY])
# A platform module: one shared library per process, so all its per-process state exists once.
# It exports its whole public interface.
function(tarvex_add_platform_library name)
    cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;PUBLIC_INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
    _tarvex_unity_product(${name} A_SOURCES A_NO_UNITY)
    add_library(${name} SHARED ${A_SOURCES})
    _tarvex_use(${name} "${A_PUBLIC_INCLUDE}" "${A_LIBS}" "${A_PRIVATE_LIBS}")
    if(TARVEX_NO_UNDEFINED)
        target_link_options(${name} PRIVATE ${TARVEX_NO_UNDEFINED})
    endif()
    if(_tarvex_unity_on)
        _tarvex_unity_warnings(${name})
    endif()
    _tarvex_pch(${name} tarvex_pch_platform)
    _tarvex_note_target(${name} "platform")
endfunction()

# tarvex_add_program(name SOURCES ... [LIBS ...] [NO_UNITY])
function(tarvex_add_program name)
    cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;LIBS" ${ARGN})
    _tarvex_unity_product(${name} A_SOURCES A_NO_UNITY)
    add_executable(${name} ${A_SOURCES})
    if(A_LIBS)
        target_link_libraries(${name} PRIVATE ${A_LIBS})
    endif()
    if(_tarvex_unity_on)
        _tarvex_unity_warnings(${name})
    endif()
    _tarvex_pch(${name} tarvex_pch_programs)
    _tarvex_note_target(${name} "program")
endfunction()

# _tarvex_unity_units(name sources_var kind pattern batch)
# Replaces the files of the list named sources_var whose absolute path matches pattern by units
# of batch files each, written under the build folder; kind names the files in the unit's head
# line ("test files", "source files"). A unit includes its files by paths relative to itself,
# so its text, and the compiler cache's key, is the same in every checkout built in the same
# place below its root (CMake's own unity files include absolute paths, and missed the cache in
# every other folder). A unit is rewritten only when its text changes, so configuring again
# rebuilds nothing. Files generated in the build folder, files with SKIP_UNITY_BUILD_INCLUSION
# and files with compile settings of their own stay out and are compiled alone.
function(_tarvex_unity_units name sources_var kind pattern batch_size)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}_units")
    set(kept "")
    set(batch "")
    set(units 0)
    set(all ${${sources_var}} "")
    foreach(src IN LISTS all)
        set(flush OFF)
        if(src STREQUAL "")
            set(flush ON)
        else()
            get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
            set(alone OFF)
            foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS
                    COMPILE_FLAGS INCLUDE_DIRECTORIES)
                get_source_file_property(value "${src}" ${property})
                if(value)
                    set(alone ON)
                endif()
            endforeach()
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" generated)
            if(path MATCHES "${pattern}" AND NOT alone AND NOT generated)
                list(APPEND batch "${path}")
                list(LENGTH batch size)
                if(size EQUAL batch_size)
                    set(flush ON)
                endif()
            else()
                list(APPEND kept "${src}")
            endif()
        endif()
        if(flush AND batch)
            set(text "// Written by the build: the ${kind} of one unit of ${name}.\n")
            foreach(file IN LISTS batch)
                file(RELATIVE_PATH rel "${dir}" "${file}")
                string(APPEND text "#include \"${rel}\"\n")
            endforeach()
            set(unit "${dir}/unit_${units}.cpp")
            set(old "")
            if(EXISTS "${unit}")
                file(READ "${unit}" old)
            endif()
            if(NOT old STREQUAL text)
                file(WRITE "${unit}" "${text}")
            endif()
            list(APPEND kept "${unit}")
            math(EXPR units "${units} + 1")
            set(batch "")
        endif()
    endforeach()
    # Units of an earlier configuration (another batch size, a longer list) are not compiled now.
    file(GLOB written "${dir}/unit_*.cpp")
    foreach(old_unit IN LISTS written)
        if(NOT old_unit IN_LIST kept)
            file(REMOVE "${old_unit}")
        endif()
    endforeach()
    set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

# _tarvex_unity_warnings(name)
# Included into a unit, a source file counts as a header to g++, which then warns about every
# class in an unnamed namespace that another class derives from or holds; in the file's own
# unit that is the intended, file-local use.
function(_tarvex_unity_warnings name)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# _tarvex_unity_product(name sources_var no_unity)
# The C++ sources of a library or program are compiled TARVEX_UNITY_BATCH to a unit, so the
# standard and platform headers every one of them includes are parsed once per batch.
# -DTARVEX_UNITY=OFF turns it off, NO_UNITY keeps a whole target out, SKIP_UNITY_BUILD_INCLUSION
# set on a file before the target is made keeps that file out. Files of one target share units,
# so their file-local names (unnamed namespace, static) must differ.
macro(_tarvex_unity_product name sources_var no_unity)
    set(_tarvex_unity_on OFF)
    if(TARVEX_UNITY AND NOT ${no_unity})
        set(_tarvex_unity_on ON)
        _tarvex_unity_units(${name} ${sources_var} "source files" "\\.(cpp|cc|cxx)$"
            ${TARVEX_UNITY_BATCH})
    endif()
endmacro()

# Precompiled headers. The standard library headers most files include (and GoogleTest for the
# tests) are parsed once for the whole tree instead of once per translation unit: every target
# of one kind compiles with the header of a target of its own that only lends it, made with that
# kind's flags (a header made with other flags would be ignored: -Winvalid-pch says so).
#   tarvex_pch_tests     test programs (GoogleTest too)
#   tarvex_pch_hidden    static and shared libraries with hidden symbols
#   tarvex_pch_platform  platform modules
#   tarvex_pch_programs  programs and fuzz targets
# The headers are named in angle brackets, so CMake includes them as written: each header's text
# is the same in every checkout, and with the compiler cache's settings in scripts/build.sh a
# second checkout gets the first one's precompiled headers back from the cache, and every unit
# using them hits too. Only headers that never change go in: an edit of one would recompile
# every unit using it. -DTARVEX_PCH=OFF turns them off.
set(TARVEX_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <list> <map> <memory> <mutex> <set> <string> <unordered_map> <utility> <vector>)
set(TARVEX_PCH_TEST_HEADERS
    <gtest/gtest.h>
    <algorithm> <atomic> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <random> <set> <sstream> <string> <thread> <utility> <vector>)

# tarvex_add_pch_donors()
# Makes the targets lending the precompiled headers; called once before the folders.
function(tarvex_add_pch_donors)
    if(NOT TARVEX_PCH)
        return()
    endif()
    set(main "${CMAKE_BINARY_DIR}/tarvex_pch_main.cpp")
    if(NOT EXISTS "${main}")
        file(WRITE "${main}"
            "// Written by the build: the one source of the targets lending precompiled headers.\n"
            "int main() { return 0; }\n")
    endif()
    if(TARVEX_TESTS)
        add_executable(tarvex_pch_tests EXCLUDE_FROM_ALL "${main}")
        target_link_libraries(tarvex_pch_tests PRIVATE GTest::gtest)
        target_precompile_headers(tarvex_pch_tests PRIVATE ${TARVEX_PCH_TEST_HEADERS})
    endif()
    add_library(tarvex_pch_hidden STATIC EXCLUDE_FROM_ALL "${main}")
    set_target_properties(tarvex_pch_hidden PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    add_library(tarvex_pch_platform STATIC EXCLUDE_FROM_ALL "${main}")
    add_executable(tarvex_pch_programs EXCLUDE_FROM_ALL "${main}")
    foreach(donor tarvex_pch_hidden tarvex_pch_platform tarvex_pch_programs)
        target_precompile_headers(${donor} PRIVATE ${TARVEX_PCH_HEADERS})
    endforeach()
endfunction()

# _tarvex_pch(name donor)
# Compiles the C++ sources of name with donor's precompiled header, unless name gets compile
# options of its own (checked once every folder is read, by tarvex_apply_pch).
function(_tarvex_pch name donor)
    if(TARGET ${donor})
        set_property(GLOBAL APPEND PROPERTY TARVEX_PCH_USERS "${name}>${donor}")
    endif()
endfunction()

# tarvex_apply_pch()
# Gives each target noted by _tarvex_pch its donor's header. A target with compile options of
# its own (beyond the donor's and the units' warning switch), or whose properties turn into
# other code-generation flags than the donor's (symbol visibility, position-independent code),
# keeps to its text headers: a header made with other flags would not fit it (clang refuses it:
# "default visibility ... differs in PCH file"), or would fit it while meaning something else.
function(tarvex_apply_pch)
    get_property(users GLOBAL PROPERTY TARVEX_PCH_USERS)
    foreach(user IN LISTS users)
        string(REPLACE ">" ";" pair "${user}")
        list(GET pair 0 name)
        list(GET pair 1 donor)
        get_target_property(options ${name} COMPILE_OPTIONS)
        get_target_property(shared ${donor} COMPILE_OPTIONS)
        if(options)
            list(REMOVE_ITEM options -Wno-subobject-linkage ${shared})
        endif()
        set(fits ON)
        foreach(property CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN POSITION_INDEPENDENT_CODE)
            set(flags "")
            foreach(target ${name} ${donor})
                get_target_property(value ${target} ${property})
                # Unset means the compiler's default: default visibility, switches off.
                if(property STREQUAL "CXX_VISIBILITY_PRESET")
                    if(NOT value)
                        set(value default)
                    endif()
                elseif(value)
                    set(value ON)
                else()
                    set(value OFF)
                endif()
                list(APPEND flags "${value}")
            endforeach()
            list(REMOVE_DUPLICATES flags)
            list(LENGTH flags kinds)
            if(NOT kinds EQUAL 1)
                set(fits OFF)
            endif()
        endforeach()
        if(NOT options AND fits)
            target_precompile_headers(${name} REUSE_FROM ${donor})
            # A file with compile settings of its own (the row kernels' -O2) keeps to its text
            # headers as well: clang refuses a header made without them.
            # A relative name is looked up from this (the top) folder: take it from the
            # target's own.
            get_target_property(sources ${name} SOURCES)
            get_target_property(folder ${name} SOURCE_DIR)
            foreach(src IN LISTS sources)
                if(src MATCHES "^\\$<")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE path)
                set(own "")
                foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS)
                    get_source_file_property(value "${path}" TARGET_DIRECTORY ${name} ${property})
                    if(value)
                        set(own ON)
                    endif()
                endforeach()
                if(own)
                    set_source_files_properties("${path}" TARGET_DIRECTORY ${name}
                        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()

# tarvex_add_test(name LABEL folder SOURCES ... [LIBS ...] [INCLUDES dirs] [TIMEOUT seconds]
#                 [NO_UNITY])
# One GoogleTest binary; each test suite becomes a CTest test labelled with the folder and named
# after the suite, suites of fewer than TARVEX_TEST_BATCH_CASES cases sharing one CTest test
# (cmake/TarvexTestSuites.cmake; -DTARVEX_TESTS_PER_SUITE=OFF: each test case, as Suite.Case).
# TIMEOUT bounds one case; a CTest test gets it once per case it runs.
function(tarvex_add_test name)
    if(NOT TARVEX_TESTS)
        return()
    endif()
    cmake_parse_arguments(A "NO_UNITY" "LABEL;TIMEOUT" "SOURCES;LIBS;LABELS;INCLUDES" ${ARGN})
    if(NOT A_LABEL)
        message(FATAL_ERROR "tarvex_add_test(${name}): LABEL is required")
    endif()
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    if(TARVEX_SKIP_MISSING_TEST_SOURCES)
        # Working copies shared by several people: leave out test files not written yet.
        set(present "")
        foreach(src IN LISTS A_SOURCES)
            if(IS_ABSOLUTE "${src}")
                set(path "${src}")
            else()
                set(path "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
            endif()
            if(EXISTS "${path}")
                list(APPEND present "${src}")
            else()
                message(WARNING "${name}: leaving out missing ${src}")
            endif()
        endforeach()
        set(A_SOURCES ${present})
        if(NOT A_SOURCES)
            return()
        endif()
    endif()
    # Test files are compiled a few at a time in one translation unit, so the GoogleTest and
    # platform headers every one of them includes are parsed once per batch. Only the files of
    # a tests/ folder share units; product sources a test compiles in are built as they are in
    # their own target. Test files of one target keep their file-local names apart; NO_UNITY
    # keeps a whole target out, SKIP_UNITY_BUILD_INCLUSION set on a file before the target is
    # made keeps that file out.
    if(TARVEX_UNITY_TESTS AND NOT A_NO_UNITY)
        _tarvex_unity_units(${name} A_SOURCES "test files" "/tests/[^/]*\\.(cpp|cc|cxx)$"
            ${TARVEX_UNITY_TEST_BATCH})
    endif()
    add_executable(${name} ${A_SOURCES})
    # No folder is compiled in (tests find them at run time through testing/test_paths.h): the
    # same object serves every checkout, and the compiler cache hits across folders.
    target_link_libraries(${name} PRIVATE ${A_LIBS} tarvex_testing
        GTest::gtest GTest::gmock GTest::gtest_main)
    if(A_INCLUDES)
        target_include_directories(${name} PRIVATE ${A_INCLUDES})
    endif()
    if(TARVEX_UNITY_TESTS AND NOT A_NO_UNITY)
        _tarvex_unity_warnings(${name})
    endif()
    _tarvex_pch(${name} tarvex_pch_tests)
    if(TARVEX_TESTS_PER_SUITE)
        # One CTest test per suite (or per batch of small suites). The program lists them right
        # after it is linked, in parallel with the rest of the build; CTest lists them again when
        # it starts only if that list is missing or older than the program or its settings.
        set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites")
        file(GENERATE OUTPUT "${base}_list.cmake" CONTENT
"set(TEST_EXECUTABLE [=[$<TARGET_FILE:${name}>]=])
set(CTEST_FILE [=[${base}_tests.cmake]=])
set(TEST_LABELS [=[${A_LABEL};${A_LABELS}]=])
set(TEST_TIMEOUT ${A_TIMEOUT})
set(TEST_BATCH_CASES ${TARVEX_TEST_BATCH_CASES})
set(TEST_DISCOVERY_TIMEOUT 60)
include([=[${TARVEX_TEST_SUITES_SCRIPT}]=])
tarvex_declare_suites()
")
        file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [=[$<TARGET_FILE:${name}>]=])
  if(NOT EXISTS [=[${base}_tests.cmake]=] OR
     NOT [=[${base}_tests.cmake]=] IS_NEWER_THAN [=[$<TARGET_FILE:${name}>]=] OR
     NOT [=[${base}_tests.cmake]=] IS_NEWER_THAN [=[${TARVEX_TEST_SUITES_SCRIPT}]=] OR
     NOT [=[${base}_tests.cmake]=] IS_NEWER_THAN [=[${base}_list.cmake]=])
    include([=[${base}_list.cmake]=])
  endif()
  include([=[${base}_tests.cmake]=])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -P "${base}_list.cmake"
            VERBATIM)
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
    else()
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "${A_LABEL};${A_LABELS}" TIMEOUT ${A_TIMEOUT})
    endif()
    _tarvex_note_target(${name} "test")
endfunction()

# tarvex_add_fuzz(name SOURCES ... [LIBS target ...] [INCLUDES dirs] [LABEL folder])
# A libFuzzer target (LLVMFuzzerTestOneInput). In the normal build it is linked with a small
# driver that replays fuzz/corpus/<name>/ and runs as a CTest test; with TARVEX_FUZZ it is a
# real libFuzzer binary. LIBS are targets of the tree: a fuzz target whose libraries are not in
# this configuration (TARVEX_ONLY) is left out. INCLUDES are private header folders of the code
# under test.
function(tarvex_add_fuzz name)
    cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS;INCLUDES" ${ARGN})
    foreach(lib IN LISTS A_LIBS)
        if(NOT TARGET ${lib})
            return()
        endif()
    endforeach()
    if(NOT A_LABEL)
        set(A_LABEL fuzz)
    endif()
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    add_executable(${name} ${A_SOURCES})
    # Scratch files go in the test support's temporary folders.
    target_link_libraries(${name} PRIVATE ${A_LIBS} tarvex_testing)
    if(A_INCLUDES)
        target_include_directories(${name} PRIVATE ${A_INCLUDES})
    endif()
    if(TARVEX_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        _tarvex_pch(${name} tarvex_pch_programs)
        # The replay driver is compiled once for every target, not once per target.
        if(NOT TARGET tarvex_fuzz_replay)
            add_library(tarvex_fuzz_replay OBJECT ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
        endif()
        target_link_libraries(${name} PRIVATE tarvex_fuzz_replay)
        if(TARVEX_TESTS)
            add_test(NAME fuzz.${name} COMMAND ${name} ${corpus})
            set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz;${A_LABEL}" TIMEOUT 300)
        endif()
    endif()
    _tarvex_note_target(${name} "fuzz")
endfunction()

# tarvex_add_bench(name SOURCES ... [LIBS ...])
function(tarvex_add_bench name)
    if(NOT TARVEX_BENCH)
        return()
    endif()
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
    # The skin's start-up, shared with the window tests (header only).
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testing/include)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    _tarvex_note_target(${name} "bench")
endfunction()

function(tarvex_print_summary)
    get_property(targets GLOBAL PROPERTY TARVEX_BUILT_TARGETS)
    list(LENGTH targets n)
    message(STATUS "Tarvex: ${n} targets (${CMAKE_BUILD_TYPE}, sanitize=${TARVEX_SANITIZE})")
    file(WRITE ${CMAKE_BINARY_DIR}/tarvex-targets.txt "")
    foreach(t IN LISTS targets)
        file(APPEND ${CMAKE_BINARY_DIR}/tarvex-targets.txt "${t}\n")
    endforeach()
endfunction()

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
    target_link_libraries(${target} PRIVATE TarvexPlatformUser)
endfunction()
