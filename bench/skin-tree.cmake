# The skinned tree at scale on the headless desktop against the goals a user notices. The skin
# is loaded from the program folder of the build (Skinpack and its res/ folder).
tarvex_add_bench(skin_tree_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_tree_bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/skin_tree_ours.cpp
    LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_tree_bench)
    target_compile_definitions(skin_tree_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_tree_bench Skinpack)
endif()
