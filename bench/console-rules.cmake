# The passive monitors' rule stores: a 10,000-rule syslog list reply and a 10,000-rule SNMP-trap
# list reply read into rules (ParseSyslogConfigListJson, ParseSnmpTrapConfigListJson) against
# RapidJSON doing the same work on the same bytes, and a 10,000-template e-mail list
# (TemplateSet::Jsonin) the same way.
if(TARVEX_BENCH AND TARGET console_configuration)
    find_path(RULES_RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    if(RULES_RAPIDJSON_INCLUDE_DIR)
        tarvex_add_bench(console_rules_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_rules_bench.cpp
            LIBS console_configuration)
        if(TARGET console_rules_bench)
            target_include_directories(console_rules_bench PRIVATE ${RULES_RAPIDJSON_INCLUDE_DIR})
        endif()
    endif()
endif()
