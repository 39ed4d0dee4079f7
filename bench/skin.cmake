# The skin toolkit's pixel engine against pixman, its TGA codec against stb_image and its key
# tables against std::unordered_map.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_SKIN_BENCH_PEERS REQUIRED IMPORTED_TARGET pixman-1 stb)
tarvex_add_bench(skin_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp
    LIBS tarvex_skin PkgConfig::TARVEX_SKIN_BENCH_PEERS)
# Skinned dialogs on the headless desktop against the goals a user notices. The skin is loaded
# from the program folder of the build (Skinpack and its res/ folder).
tarvex_add_bench(skin_dialog_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_dialog_bench.cpp
    LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_dialog_bench)
    target_compile_definitions(skin_dialog_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_dialog_bench Skinpack)
endif()
