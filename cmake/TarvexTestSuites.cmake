# Run right after a test program is linked (and again by CTest before it runs anything, from a test
# folder's TEST_INCLUDE_FILES, when that list is missing or out of date): lists the suites
# of one GoogleTest program and declares one CTest test per suite, named `<program>.<suite>` (suite
# names repeat across programs) and run as `<program> --gtest_filter=<suite>.*`. A test program then
# starts once per suite instead of once per case, and under the sanitizers a start costs about half
# a CPU-second. Suites of fewer than TEST_BATCH_CASES cases run together, in the program's own
# order, up to that many cases per process: such a CTest test is named after all its suites,
# `<program>.<suite>,<suite>,...`, so `ctest -R <suite>` finds it. TEST_BATCH_CASES of 0 or 1
# keeps every suite apart.
#
# The list is made again only when the program is newer than it. Cases and suites whose names
# start with DISABLED_ are left out, as GoogleTest leaves them out of a run.
#
# Variables: TEST_EXECUTABLE, CTEST_FILE (written), TEST_LABELS, TEST_TIMEOUT (seconds per case:
# a test gets it once per case it holds), TEST_BATCH_CASES, TEST_DISCOVERY_TIMEOUT.

function(tarvex_declare_suites)
    # Listing runs no test, so it goes without the leak check at exit, which is most of what a
    # listing costs under the sanitizers (every test run keeps it). Later options win.
    set(asan_options "$ENV{ASAN_OPTIONS}")
    set(had_asan_options OFF)
    if(DEFINED ENV{ASAN_OPTIONS})
        set(had_asan_options ON)
    endif()
    set(ENV{ASAN_OPTIONS} "${asan_options}:detect_leaks=0")
    execute_process(
        COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE status
        TIMEOUT ${TEST_DISCOVERY_TIMEOUT})
    # CTest runs the tests in the environment this file was read in.
    if(had_asan_options)
        set(ENV{ASAN_OPTIONS} "${asan_options}")
    else()
        unset(ENV{ASAN_OPTIONS})
    endif()
    if(NOT status EQUAL 0)
        # A program that cannot list its tests is one failing test that shows why when run.
        get_filename_component(program "${TEST_EXECUTABLE}" NAME)
        file(WRITE "${CTEST_FILE}"
            "add_test([=[${program}_LIST_FAILED]=] [=[${TEST_EXECUTABLE}]=] --gtest_list_tests)\n"
            "set_tests_properties([=[${program}_LIST_FAILED]=] PROPERTIES LABELS [=[${TEST_LABELS}]=])\n")
        return()
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " *#.*" "" line "${line}")
        if(line STREQUAL "")
            continue()
        endif()
        if(line MATCHES "^ ")
            string(STRIP "${line}" case)
            if(suite AND NOT case MATCHES "^DISABLED_")
                math(EXPR cases_${suite_key} "${cases_${suite_key}} + 1")
            endif()
        elseif(line MATCHES "^(.+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            string(MAKE_C_IDENTIFIER "${suite}" suite_key)
            if(suite MATCHES "(^|/)DISABLED_")
                set(suite "")
            else()
                list(APPEND suites "${suite}")
                set(cases_${suite_key} 0)
            endif()
        endif()
    endforeach()
    get_filename_component(program "${TEST_EXECUTABLE}" NAME)
    if(NOT DEFINED TEST_BATCH_CASES)
        set(TEST_BATCH_CASES 0)
    endif()
    # Each CTest test is a list of suites: a large suite alone, small ones gathered in order.
    set(tests "")
    set(batch "")
    set(batch_cases 0)
    foreach(suite IN LISTS suites)
        string(MAKE_C_IDENTIFIER "${suite}" suite_key)
        set(count ${cases_${suite_key}})
        if(count EQUAL 0)
            continue()
        endif()
        if(count GREATER_EQUAL TEST_BATCH_CASES)
            list(APPEND tests "${suite}")
            continue()
        endif()
        math(EXPR after "${batch_cases} + ${count}")
        if(batch AND after GREATER TEST_BATCH_CASES)
            list(JOIN batch "," joined)
            list(APPEND tests "${joined}")
            set(batch "")
            set(batch_cases 0)
        endif()
        list(APPEND batch "${suite}")
        math(EXPR batch_cases "${batch_cases} + ${count}")
    endforeach()
    if(batch)
        list(JOIN batch "," joined)
        list(APPEND tests "${joined}")
    endif()
    set(body "")
    foreach(test IN LISTS tests)
        string(REPLACE "," ";" members "${test}")
        set(count 0)
        set(filter "")
        foreach(suite IN LISTS members)
            string(MAKE_C_IDENTIFIER "${suite}" suite_key)
            math(EXPR count "${count} + ${cases_${suite_key}}")
            list(APPEND filter "${suite}.*")
        endforeach()
        list(JOIN filter ":" filter)
        math(EXPR timeout "${TEST_TIMEOUT} * ${count}")
        string(APPEND body
            "add_test([=[${program}.${test}]=] [=[${TEST_EXECUTABLE}]=] "
            "[=[--gtest_filter=${filter}]=])\n"
            "set_tests_properties([=[${program}.${test}]=] PROPERTIES LABELS [=[${TEST_LABELS}]=] "
            "TIMEOUT ${timeout} "
            # Only a test whose every case skipped itself counts as skipped: GoogleTest then
            # reports no case passed and none failed. One that ran some cases passes or fails
            # on them, and its output lists the cases that skipped.
            "SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] ${count} tests?,]==])\n")
    endforeach()
    file(WRITE "${CTEST_FILE}" "${body}")
endfunction()
