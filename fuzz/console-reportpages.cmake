# The report pages' readers of outside input (one program, the reader chosen by the first byte;
# other panels add their cases after the last one):
#   console_reportpages_fuzz  the server panel's readers of record maps (any field, any tag) and
#                             its monitor id classes, candidate ids, systems and disk labels; the
#                             ESX-family panels' field lines, items and tiles and the network
#                             panel's interface cells and usages from values of any shape; the
#                             PC subnet's addresses, sort and tool tips; the site panels'
#                             status descriptions, unit scaling, chart points, pages and sort;
#                             alert event records of any shape through the TopN alert counting
#                             and its orders.
tarvex_add_fuzz(console_reportpages_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_reportpages_fuzz.cpp
    LIBS console_reportpages
    LABEL console-reportpages)
