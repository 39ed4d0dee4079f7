# The custom monitor plug-ins at scale (plugins_definitions_bench): MarkupWatch's reading of a
# 10k-node XML reply against pugixml on the same bytes, the result table's fill and frames on a
# 1920 x 1080 headless desktop with the skin, the HTTP form of its test run against libcurl
# fetching the same URL of the stand-in web service; VarbindWatch's save and load of a type of
# 1,000 OIDs against a plain write and read loop, and the list of 10k custom types of one device
# type with its frames. The result table's fill is the page's own
# (plugins/markupwatch/src/xml_row_list_fill.cpp, compiled in).
if(TARVEX_BENCH AND TARGET tarvex_markupwatch_core AND TARGET tarvex_varbindwatch_core
   AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    find_package(pugixml REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TARVEX_BENCH_DEFINITIONS_CURL REQUIRED IMPORTED_TARGET libcurl)
    tarvex_add_bench(plugins_definitions_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugins_definitions_bench.cpp
                ${CMAKE_SOURCE_DIR}/plugins/markupwatch/src/xml_row_list_fill.cpp
        LIBS tarvex_markupwatch_core tarvex_varbindwatch_core tarvex_querywatch_core
             tarvex_plugins_common tarvex_skin TarvexPlatformDisplay TarvexPlatformControls
             tarvex_dataserver tarvex_webservice console_data tarvex_testing Datalane vorn
             pugixml::pugixml PkgConfig::TARVEX_BENCH_DEFINITIONS_CURL)
    target_include_directories(plugins_definitions_bench PRIVATE
        ${CMAKE_SOURCE_DIR}/plugins/markupwatch/src)
    target_compile_definitions(plugins_definitions_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(plugins_definitions_bench Skinpack)
endif()
