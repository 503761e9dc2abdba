# Where the game's content is found, and how the game is installed and packaged.
#
# The game looks for its content beside its executable: <bin>/../share/quorvane once installed, and
# <build>/content in a build tree, which is a link to the source tree's content/ folder.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)

if(QUORVANE_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/install.cmake)
endif()
