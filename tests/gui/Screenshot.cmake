# Starts the editor on a copy of the demonstration with --screenshot and checks that it wrote
# a PNG picture of its window; the paths are given relative to the current folder. Run by CTest with PROGRAM, EXAMPLES and WORK set.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${EXAMPLES}/" DESTINATION "${WORK}/demo")
set(ENV{Commander_Path} "${WORK}/demo")
set(ENV{WINEPREFIX} "${WORK}/no-wine-prefix")
if(NOT DEFINED ENV{QT_QPA_PLATFORM} OR "$ENV{QT_QPA_PLATFORM}" STREQUAL "")
    set(ENV{QT_QPA_PLATFORM} offscreen)
endif()
# Paths relative to the current folder, as a user types them.
execute_process(
    COMMAND "${PROGRAM}" --settings settings.ini --start-menu --file demo/wincmd.ini
            --screenshot window.png
    WORKING_DIRECTORY "${WORK}"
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
