cmake_minimum_required(VERSION 3.25)
# Puts the data folder beside the program: cmake -DFROM=<data> -DTO=<program folder> -P InstallData.cmake
# The settings files (login.txt and the .ini files) are the program's to write: window places,
# rate-monitor pages, the last user name. They are installed only where none is there yet, so
# a build never overwrites what the program saved. Word files, pictures and the rest are
# refreshed from the sources.
if(NOT FROM OR NOT TO)
    message(FATAL_ERROR "InstallData.cmake needs -DFROM=<data folder> -DTO=<program folder>")
endif()

file(GLOB_RECURSE shipped RELATIVE "${FROM}" "${FROM}/*")
foreach(name IN LISTS shipped)
    set(target "${TO}/${name}")
    string(TOLOWER "${name}" lower)
    if(lower MATCHES "^[^/]*\\.ini$" OR lower STREQUAL "login.txt")
        if(NOT EXISTS "${target}")
            file(COPY_FILE "${FROM}/${name}" "${target}")
        endif()
    else()
        get_filename_component(folder "${target}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${FROM}/${name}" "${target}" ONLY_IF_DIFFERENT)
    endif()
endforeach()
