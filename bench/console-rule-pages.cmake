# The syslog rule page at scale against the frame budget (console_rule_pages_bench.cpp).

# The syslog rule page of 10,000 rules on a 1920 x 1080 headless desktop against the frame budget
# (fill, repaint, wheel and page steps) and the 2 ms of a selection's panel repaint.
if(TARVEX_BENCH AND TARGET console_alerts)
    tarvex_add_bench(console_rule_pages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_rule_pages_bench.cpp
        LIBS console_alerts tarvex_skin TarvexPlatformDisplay)
    target_compile_definitions(console_rule_pages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_rule_pages_bench Skinpack Textpack)
endif()
