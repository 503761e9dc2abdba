# The game as installed: where it finds its content, and a game installed, moved and played from there.
set(QV $<TARGET_FILE:quorvane>)

# A content folder that is missing or lacks a file the game loads: one message and status 2.
add_test(NAME cli_missing_content_exits_2
  COMMAND sh -c "QUORVANE_CONTENT='${CMAKE_BINARY_DIR}/no-such-content' '${QV}' --headless --frames 1 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_missing_content_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION
  "^quorvane: content: no content folder found; looked in [^\n]*no-such-content [^\n]*QUORVANE_CONTENT[^\n]*\nstatus=2")
set(QV_PARTIAL ${CMAKE_BINARY_DIR}/partial-content)
add_test(NAME cli_incomplete_content_exits_2
  COMMAND sh -c "rm -rf '${QV_PARTIAL}' && cp -RL '${CMAKE_SOURCE_DIR}/content' '${QV_PARTIAL}' && rm '${QV_PARTIAL}/scenes/menu.json' && QUORVANE_CONTENT='${QV_PARTIAL}' '${QV}' --headless --frames 1 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_incomplete_content_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION
  "^quorvane: content: the content folder [^\n]*partial-content is incomplete: missing scenes/menu.json[^\n]*\nstatus=2")

# Installed into a fresh prefix, moved elsewhere, and played from there with an input script.
add_test(NAME install_moved_prefix_plays
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install_relocated.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-test)
set_tests_properties(install_moved_prefix_plays PROPERTIES TIMEOUT 300)
