# Starts the editor on a copy of the demonstration with --screenshot and checks that it wrote
# a PNG picture of its window. Run by CTest with PROGRAM, EXAMPLES and WORK set.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${EXAMPLES}/" DESTINATION "${WORK}/demo")
set(ENV{Commander_Path} "${WORK}/demo")
set(ENV{WINEPREFIX} "${WORK}/no-wine-prefix")
if(NOT DEFINED ENV{QT_QPA_PLATFORM} OR "$ENV{QT_QPA_PLATFORM}" STREQUAL "")
    set(ENV{QT_QPA_PLATFORM} offscreen)
endif()
execute_process(
    COMMAND "${PROGRAM}" --settings "${WORK}/settings.ini" --start-menu
            --file "${WORK}/demo/wincmd.ini" --screenshot "${WORK}/window.png"
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the editor ended with ${result}")
endif()
file(READ "${WORK}/window.png" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "89504e47")
    message(FATAL_ERROR "no PNG picture was written (${magic})")
endif()
file(SIZE "${WORK}/window.png" size)
message(STATUS "window.png: ${size} bytes")
