# The plug-ins' readers of what reaches them from outside:
#   plugins_fuzz  QueryWatch's test-run reply ("error=", Fields, Records), its key rule, the copy
#                 of a reply into the wizard's buffer, property values shown as text, and the
#                 stand-in's choice of a stored reply by the call's parameters; MarkupWatch's
#                 XML rows and the TalkWithQueue.dyn body of its HTTP test run; VarbindWatch's
#                 stored OID list, its test read's answer and its key-name check; JournalFetch's
#                 reading of an agent's log block (also as the stand-ins send stored lines).
tarvex_add_fuzz(plugins_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/plugins_fuzz.cpp
    LIBS tarvex_varbindwatch_core tarvex_markupwatch_core tarvex_querywatch_core
         tarvex_journalfetch_core tarvex_plugins_common tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL plugins)
