# The console core: the rights check of an object four levels deep over 10,000 right entries
# against a flat std::unordered_map lookup, the command-line login against a plain HTTP client
# sending the same user check (both against the stand-ins in process), texts by id against the
# platform's LoadString, and the client log from eight threads against fprintf and fflush under
# a mutex.
if(TARGET console_core AND TARGET tarvex_webservice AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_core_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_core_bench.cpp
        LIBS console_core tarvex_webservice tarvex_dataserver Datalane)
endif()
if(TARGET console_core_bench)
    # The text benchmark loads Textpack from <build>/bin.
    if(TARGET Textpack)
        add_dependencies(console_core_bench Textpack)
    endif()
    target_compile_definitions(console_core_bench PRIVATE TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
