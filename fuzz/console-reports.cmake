# The report definitions' readers, fed what the data server's keys may hold (one program, the
# reader chosen by the first byte; other definitions add their cases after the last one):
#   console_reports_fuzz  traffic reports: monitor id texts, the property lists of devices,
#                         monitors and reports, and a report's monitors and their colours; TopN
#                         definitions: their properties of any tag, stored scope texts, and a
#                         count text with a monitor's records of any shape ranked in every mode;
#                         TopN device definitions: their joined texts and indicator lists, and
#                         the average of typed records against a double mean; the polling
#                         export: a template cell's markers resolved against fixed values, and
#                         the stamped copy's name of any chosen path; the parameter lists'
#                         definitions of a monitor's latest records of any shape; a device
#                         report build's answer and the report's address made of it, and the
#                         names a fetched report page links; the URL availability report's
#                         figures and page from records and texts of any shape.
#                         (The chart widget's dispatch has its own program, outside_chart_fuzz.)
tarvex_add_fuzz(console_reports_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_reports_fuzz.cpp
    LIBS console_reports
    LABEL console-reports)
