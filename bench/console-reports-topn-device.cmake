# The TopN device report's computation over 1k devices x 10 monitors x 7 days of hourly records
# against draining the same records, and its chooser's "ticked first" over 10k rows against the
# frame budget; page 122 with 10k and 100k ranked devices against its fill goal and frame budget.
if(TARVEX_BENCH AND TARGET console_reports)
    tarvex_add_bench(console_reports_topn_device_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_topn_device_bench.cpp
        LIBS console_reports TarvexPlatformDisplay)
    target_compile_definitions(console_reports_topn_device_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reports_topn_device_bench Skinpack Textpack)
endif()
