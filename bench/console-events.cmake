# The events pane over 1k alert groups of 100 rules each: the fill, and each frame the operator
# waits for (a scroll step, a group opened, a rule's image changed by 2046), against the 16 ms
# frame budget; and a time query's condition built over 100k monitors against its 50 ms goal.
if(TARVEX_BENCH AND TARGET console_navigation)
    tarvex_add_bench(console_events_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_events_bench.cpp
        LIBS console_navigation TarvexPlatformDisplay)
    target_compile_definitions(console_events_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_events_bench Skinpack Textpack)
endif()
