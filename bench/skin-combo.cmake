# The skinned combo box at scale (10,000 items) on the headless desktop, against the goals a user
# notices. Qt 5's QComboBox doing the same work is measured by skin_lists_bench under the same
# case names.
tarvex_add_bench(skin_combo_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_combo_bench.cpp
    LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_combo_bench)
    target_compile_definitions(skin_combo_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_combo_bench Skinpack)
endif()
