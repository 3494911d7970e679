# The board's facts for the test tools in Python and JavaScript: tools/board_facts writes
# them from the game's own constants into ${CMAKE_BINARY_DIR}/board_facts.json, in every
# build, so that no test reads a header or keeps a copy of a number.
include(${CMAKE_CURRENT_LIST_DIR}/host_tool.cmake)

# Cell names come from look/texts.cpp, which reads the configured build settings.
gomoku_host_tool(board_facts ${PROJECT_SOURCE_DIR}/tools/board_facts.cpp
                 ${PROJECT_SOURCE_DIR}/src/look/texts.cpp
                 INCLUDES ${CMAKE_BINARY_DIR}/src/generated)
set(GOMOKU_BOARD_FACTS ${CMAKE_BINARY_DIR}/board_facts.json)
add_custom_command(OUTPUT ${GOMOKU_BOARD_FACTS}
  COMMAND ${board_facts_COMMAND} ${GOMOKU_BOARD_FACTS}
  DEPENDS ${board_facts_DEPENDS}
  COMMENT "Writing the board's facts for the test tools"
  VERBATIM)
add_custom_target(board_facts_json ALL DEPENDS ${GOMOKU_BOARD_FACTS})
