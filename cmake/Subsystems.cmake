# One static library per subsystem folder. Sources are globbed so that adding a
# file needs no edit here; a library links only the subsystems below it.
function(tambrix_add_subsystem name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp"
        "${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.h")
    foreach(ex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
    endforeach()
    set(target tambrix_${name})
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    if(cpp_sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} nlohmann_json::nlohmann_json)
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS} nlohmann_json::nlohmann_json)
    endif()
endfunction()
