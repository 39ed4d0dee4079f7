# The dynamic symbols a plug-in module defines are exactly its exports: cmake -DMODULE=<file>
# -DEXPORTS="a;b" -P module_exports.cmake. Anything else the module defines (a helper of its
# static libraries, a toolkit symbol) would be found by the console's loader and by the next
# plug-in that looks for the same name.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm -D failed on ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" name "${line}")
    list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected ${EXPORTS})
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${MODULE} defines [${found}], expected exactly [${expected}]")
endif()
message(STATUS "${MODULE}: exactly ${expected}")
