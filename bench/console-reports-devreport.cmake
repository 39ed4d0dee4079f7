# A device report build's round trip (the request to the stand-in web service, which measures a
# week of 5-minute records of a device's monitors, writes the report and pushes the answer, taken
# by a builder's worker from its reply queue) against a bare Datalane push and pop; page 134 with
# 10k and 100k built reports against its fill goal and the frame budget.
if(TARVEX_BENCH AND TARGET console_reports AND TARGET tarvex_webservice)
    tarvex_add_bench(console_reports_devreport_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_devreport_bench.cpp
        LIBS console_reports tarvex_dataserver tarvex_webservice Datalane vorn
            TarvexPlatformDisplay)
    target_compile_definitions(console_reports_devreport_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_reports_devreport_bench Skinpack Textpack)
endif()
