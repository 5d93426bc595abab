# Renders the gallery into OUT: the desktop form, the tablet form in a second
# process whose home holds the developer marker "Mobile.txt", then the index.
# Both run in private homes, so no user's files are read.
#   cmake -DRUNNER=<tambrix_gallery_runner> -DOUT=<folder> -P RunGallery.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
string(RANDOM LENGTH 8 tag)
set(homes)
set(failed)
foreach(form desktop tablet)
    set(home ${OUT}/../.gallery-home-${form}-${tag})
    file(MAKE_DIRECTORY ${home}/Desktop ${home}/.config ${home}/.local/share ${home}/.cache)
    if(form STREQUAL "tablet")
        file(MAKE_DIRECTORY ${home}/Desktop/CorvaneDev)
        file(TOUCH ${home}/Desktop/CorvaneDev/Mobile.txt)
    endif()
    list(APPEND homes ${home})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
                XDG_DATA_HOME=${home}/.local/share XDG_CACHE_HOME=${home}/.cache
                ${RUNNER} --out ${OUT} --form ${form}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(APPEND failed ${form})
    endif()
endforeach()
list(GET homes 0 home)
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
                ${RUNNER} --index ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    list(APPEND failed index)
endif()
file(REMOVE_RECURSE ${homes})
if(failed)
    message(FATAL_ERROR "gallery failed: ${failed}")
endif()
message(STATUS "gallery written to ${OUT}/index.html")
