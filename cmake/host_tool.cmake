# Programs that run while building (the icons, the board's facts) are built for the build
# machine: as a target of their own in a native build, and in a cross build (Windows, web) by
# the build machine's compiler, straight from build rules. They need only the C++ library.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
  find_program(GOMOKU_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH
               DOC "The build machine's C++ compiler, for tools that run while building")
  if(NOT GOMOKU_HOST_CXX)
    message(FATAL_ERROR "No C++ compiler for the build machine: set GOMOKU_HOST_CXX")
  endif()
  set(GOMOKU_HOST_CXX_FLAGS -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND GOMOKU_HOST_CXX_FLAGS -Werror)
  endif()
endif()

# gomoku_host_tool(<name> <source>... [INCLUDES <dir>...]): the program <name>, seeing src/
# and the INCLUDES. Sets <name>_COMMAND, the program a rule runs, and <name>_DEPENDS, what
# that rule depends on. In a cross build each source is compiled by a rule of its own, so
# that the compiler's list of the headers it read decides when it is compiled again.
function(gomoku_host_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  set(includes ${PROJECT_SOURCE_DIR}/src ${arg_INCLUDES})
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
    target_include_directories(${name} PRIVATE ${includes})
    target_link_libraries(${name} PRIVATE gomoku_warnings)
    set(${name}_COMMAND $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(${name}_DEPENDS ${name} PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/host)
  file(MAKE_DIRECTORY ${dir})
  list(TRANSFORM includes PREPEND -I)
  set(objects)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    set(object ${dir}/${name}.${stem}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${GOMOKU_HOST_CXX} ${GOMOKU_HOST_CXX_FLAGS} ${includes} -MD -MF ${object}.d
              -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling ${stem} for the build machine"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set(program ${dir}/${name})
  add_custom_command(OUTPUT ${program}
    COMMAND ${GOMOKU_HOST_CXX} ${objects} -o ${program}
    DEPENDS ${objects}
    COMMENT "Linking ${name} for the build machine"
    VERBATIM)
  add_custom_target(gomoku_host_${name} DEPENDS ${program})
  set(${name}_COMMAND ${program} PARENT_SCOPE)
  set(${name}_DEPENDS gomoku_host_${name} ${program} PARENT_SCOPE)
endfunction()
