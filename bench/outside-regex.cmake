# The log lists' content filter over 100,000 generated syslog messages: Search_Regex against
# std::regex and glibc's regcomp/regexec with the same case-blind pattern.
if(TARGET tarvex_outside_regex)
    tarvex_add_bench(outside_regex_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_regex_bench.cpp
        LIBS tarvex_outside_regex)
endif()
