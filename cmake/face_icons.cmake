# The one way to the program's icons: tools/make_icons writes every PNG and .ico from the
# face in src/look/face_picture.h. It runs while building, so it is built for the build
# machine (cmake/host_tool.cmake).

# The sizes each edition ships.
set(GOMOKU_FACE_HICOLOR_SIZES 16 32 48 64 128 256)  # the desktop's icon theme
set(GOMOKU_FACE_ICO_SIZES 16 32 48 64 256)  # Windows: small and large icons up to 200 % scale
set(GOMOKU_FACE_WEB_SIZES 192 512)  # an installable web page's manifest

include(${CMAKE_CURRENT_LIST_DIR}/host_tool.cmake)
gomoku_host_tool(make_icons ${PROJECT_SOURCE_DIR}/tools/make_icons.cpp)

# gomoku_face_icon(<file> <size>...): a rule that writes <file>, a .png of one size or an
# .ico of all the sizes given. Sizes are multiples of 16: each pixel of the face repeated.
function(gomoku_face_icon file)
  add_custom_command(OUTPUT ${file}
    COMMAND ${make_icons_COMMAND} ${file} ${ARGN}
    DEPENDS ${make_icons_DEPENDS}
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
