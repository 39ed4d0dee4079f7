# The updater's and the small plug-ins' readers of outside input, with the web stand-in's:
#   tools_update_fuzz  the updater's command-line check, offer-list reader and unpacking, the
#                      model-id check of ObjIdPrompt, SeedLoader's server argument, the
#                      PassiveConfirm body and the package names of the download page.
if(TARGET tarvex_update_core AND TARGET tarvex_objidprompt_core AND TARGET tarvex_webservice
   AND TARGET tarvex_seedloader_core)
    tarvex_add_fuzz(tools_update_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/tools_update_fuzz.cpp
        LIBS tarvex_update_core tarvex_objidprompt_core tarvex_seedloader_core tarvex_webservice
             tarvex_testing
        INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
        LABEL tools)
endif()
