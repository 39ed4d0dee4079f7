# The stand-in web service's readers:
#   standins_web_request_fuzz    the HTTP head and query parser and the command frames;
#   standins_db_wei_fuzz         the key-change request decoder;
#   standins_object_verbs_fuzz   object images and request ids;
#   standins_device_verbs_fuzz   device data trees, configuration-file records and command bodies;
#   standins_log_view_fuzz       the log views' query reader;
#   standins_passive_log_fuzz    the passive-log page's query parser;
#   standins_batch_verbs_fuzz    the batch verbs' parameter and threshold records;
#   standins_record_fuzz         the saved templates' and rules' record readers.
foreach(target standins_web_request_fuzz standins_db_wei_fuzz standins_object_verbs_fuzz
               standins_device_verbs_fuzz standins_log_view_fuzz standins_passive_log_fuzz
               standins_batch_verbs_fuzz standins_record_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS tarvex_webservice
        INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
        LABEL standins)
endforeach()
