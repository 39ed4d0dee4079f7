# The report list at scale on the headless desktop against the goals a user notices. The skin is
# loaded from the program folder of the build (Skinpack and its res/ folder).
tarvex_add_bench(skin_report_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_report_bench.cpp
    LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_report_bench)
    target_compile_definitions(skin_report_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_report_bench Skinpack)
endif()
