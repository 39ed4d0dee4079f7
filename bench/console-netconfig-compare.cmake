# The configuration comparison over 5k- and 50k-line running configurations with scattered
# changes: CompareText and ShowDiffColored into the two gutter panes, drawn, against GNU
# diff --minimal on the same files (diffutils), and the panes' repaint against the frame budget.
if(TARVEX_BENCH AND TARGET console_netconfig)
    tarvex_add_bench(console_netconfig_compare_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_compare_bench.cpp
        LIBS console_netconfig LineDiff TarvexPlatformDisplay)
    target_compile_definitions(console_netconfig_compare_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_compare_bench Skinpack Textpack)
endif()
