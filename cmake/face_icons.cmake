# The one way to the program's icons: tools/make_icons writes every PNG and .ico from the
# face in src/look/face_picture.h. It runs while building, so it is built for the build
# machine: as a target of its own in a native build, and in a cross build (Windows, web)
# by the build machine's compiler, straight from a build rule; it needs only the C++ library.

# The sizes each edition ships.
set(GOMOKU_FACE_HICOLOR_SIZES 16 32 48 64 128 256)  # the desktop's icon theme
set(GOMOKU_FACE_ICO_SIZES 16 32 48 64 256)  # Windows: small and large icons up to 200 % scale
set(GOMOKU_FACE_WEB_SIZES 192 512)  # an installable web page's manifest

set(gomoku_make_icons_sources ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp
    ${PROJECT_SOURCE_DIR}/src/look/face_picture.h)
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(make_icons EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp)
  target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(make_icons PRIVATE gomoku_warnings)
  set(GOMOKU_MAKE_ICONS $<TARGET_FILE:make_icons>)
  set(gomoku_make_icons_depends make_icons)
else()
  find_program(GOMOKU_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH
               DOC "The build machine's C++ compiler, for tools that run while building")
  if(NOT GOMOKU_HOST_CXX)
    message(FATAL_ERROR "No C++ compiler for the build machine: set GOMOKU_HOST_CXX")
  endif()
  set(GOMOKU_MAKE_ICONS ${CMAKE_BINARY_DIR}/host/make_icons)
  set(host_flags -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND host_flags -Werror)
  endif()
  add_custom_command(OUTPUT ${GOMOKU_MAKE_ICONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${GOMOKU_HOST_CXX} ${host_flags} -I${PROJECT_SOURCE_DIR}/src
            ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp -o ${GOMOKU_MAKE_ICONS}
    DEPENDS ${gomoku_make_icons_sources}
    COMMENT "Building make_icons for the build machine"
    VERBATIM)
  add_custom_target(gomoku_host_make_icons DEPENDS ${GOMOKU_MAKE_ICONS})
  set(gomoku_make_icons_depends gomoku_host_make_icons ${GOMOKU_MAKE_ICONS})
endif()

# gomoku_face_icon(<file> <size>...): a rule that writes <file>, a .png of one size or an
# .ico of all the sizes given. Sizes are multiples of 16: each pixel of the face repeated.
function(gomoku_face_icon file)
  add_custom_command(OUTPUT ${file}
    COMMAND ${GOMOKU_MAKE_ICONS} ${file} ${ARGN}
    DEPENDS ${gomoku_make_icons_depends}
    VERBATIM)
endfunction()

# gomoku_face_pngs(<target> <pattern> <size>...): a target, built by default, that writes a
# PNG of each size at <pattern> with every @SIZE@ in it replaced by the size. The target's
# properties FACE_ICON_FILES and FACE_ICON_SIZES list the files and their sizes.
function(gomoku_face_pngs target pattern)
  set(files)
  foreach(size ${ARGN})
    string(REPLACE "@SIZE@" ${size} file ${pattern})
    gomoku_face_icon(${file} ${size})
    list(APPEND files ${file})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${files})
  set_target_properties(${target} PROPERTIES FACE_ICON_FILES "${files}" FACE_ICON_SIZES "${ARGN}")
endfunction()
