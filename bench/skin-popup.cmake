# The skinned pop-up menu on the headless desktop against the goals a user notices. The skin is
# loaded from the program folder of the build (Skinpack and its res/ folder).
tarvex_add_bench(skin_popup_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_popup_bench.cpp
    LIBS tarvex_skin_extended TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_popup_bench)
    target_compile_definitions(skin_popup_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_popup_bench Skinpack)
endif()
