# The logic map editor on the headless desktop at 1920 x 1080: a map of 500 boxes and 1,000 lines
# fetched from the data server in process, unzipped, loaded and bound; its repaint, drag, zoom
# and refresh-apply frames; the tree of logic maps at 10k and 100k maps; the editor's spring and
# layered layouts of the 500 boxes against Graphviz's neato and dot through its own library, in
# the same process, on the same graph.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_LOGIC_BENCH_GRAPHVIZ IMPORTED_TARGET libgvc libcgraph)
if(TARVEX_BENCH AND TARGET console_mapeditors AND TARGET tarvex_dataserver
   AND TARVEX_LOGIC_BENCH_GRAPHVIZ_FOUND)
    tarvex_add_bench(console_mapeditors_logic_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_mapeditors_logic_bench.cpp
        LIBS console_mapeditors tarvex_flowchart tarvex_dataserver tarvex_skin
            TarvexPlatformDisplay Datalane tarvex_testing
            PkgConfig::TARVEX_LOGIC_BENCH_GRAPHVIZ)
    target_compile_definitions(console_mapeditors_logic_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_mapeditors_logic_bench Skinpack Textpack)
endif()
