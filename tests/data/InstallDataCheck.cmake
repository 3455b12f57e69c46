cmake_minimum_required(VERSION 3.25)
# Installs a small data folder twice into a program folder and checks that the second
# install keeps the settings the program saved but refreshes word files and pictures.
# cmake -DSCRIPT=<InstallData.cmake> -DWORK=<scratch folder> -P InstallDataCheck.cmake
file(REMOVE_RECURSE "${WORK}")
set(data "${WORK}/data")
set(program "${WORK}/program")
file(MAKE_DIRECTORY "${program}")
set(files login.txt Preference.ini RateMonitor.ini lang/DefinEng.dat IMG/tick.gif)
foreach(name IN LISTS files)
    file(WRITE "${data}/${name}" "shipped ${name}\n")
endforeach()

function(install_data)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DFROM=${data} -DTO=${program} -P "${SCRIPT}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "the install failed")
    endif()
endfunction()

function(expect name text)
    file(READ "${program}/${name}" held)
    if(NOT held STREQUAL text)
        message(SEND_ERROR "${name} holds '${held}', expected '${text}'")
    endif()
endfunction()

# A fresh program folder gets every file.
install_data()
foreach(name IN LISTS files)
    expect(${name} "shipped ${name}\n")
endforeach()

# The program saves its settings; the sources change a word file and a picture.
foreach(name login.txt Preference.ini RateMonitor.ini)
    file(WRITE "${program}/${name}" "saved ${name}\n")
endforeach()
foreach(name lang/DefinEng.dat IMG/tick.gif)
    file(WRITE "${data}/${name}" "new ${name}\n")
endforeach()
install_data()
foreach(name login.txt Preference.ini RateMonitor.ini)
    expect(${name} "saved ${name}\n")
endforeach()
foreach(name lang/DefinEng.dat IMG/tick.gif)
    expect(${name} "new ${name}\n")
endforeach()

# A settings file that was removed is installed again.
file(REMOVE "${program}/Preference.ini")
install_data()
expect(Preference.ini "shipped Preference.ini\n")
