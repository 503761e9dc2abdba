# Tests that run the built executable from outside, as a player or a script would.
set(QV $<TARGET_FILE:quorvane>)
set(QV_DATA ${CMAKE_BINARY_DIR}/cli-data)
set(QV_DUMP $<TARGET_FILE:quorvane_save_dump>)
# Runs the game over a returning player's save (first launch and tutorial done) in DIR.
function(returning_player_test name dir)
  string(JOIN "' '" args ${ARGN})
  add_test(NAME ${name}
    COMMAND sh -c "'${CMAKE_SOURCE_DIR}/tests/returning_player.sh' '${QV}' '${QV_DUMP}' '${dir}' && '${QV}' --data-dir '${dir}' '${args}'")
endfunction()
add_test(NAME cli_headless_600_frames_exits_0 COMMAND ${QV} --headless --frames 600 --data-dir ${QV_DATA})
# Exit status 2 and the message, both checked.
add_test(NAME cli_unknown_option_exits_2
  COMMAND sh -c "'${QV}' --no-such-option 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_unknown_option_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION "unknown option.*status=2")
add_test(NAME cli_bad_value_exits_2 COMMAND sh -c "'${QV}' --frames many 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_bad_value_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION "--frames expects a number.*status=2")
add_test(NAME cli_help_lists_options COMMAND ${QV} --help)
set_tests_properties(cli_help_lists_options PROPERTIES PASS_REGULAR_EXPRESSION "--script FILE")
add_test(NAME cli_script_dump_prints_state
  COMMAND sh -c "printf 'wait 1\\ndump\\n' > '${CMAKE_BINARY_DIR}/dump.txt' && '${QV}' --headless --data-dir '${QV_DATA}' --script '${CMAKE_BINARY_DIR}/dump.txt'")
set_tests_properties(cli_script_dump_prints_state PROPERTIES PASS_REGULAR_EXPRESSION "{\"frame\":[0-9]+,.*\"scene\":\"startup\"")

# The windowed face under Xvfb with Mesa's software renderer: the screenshot must show a picture.
add_test(NAME window_smoke_screenshot_shows_a_picture
  COMMAND ${CMAKE_SOURCE_DIR}/tests/window_smoke.sh ${QV} $<TARGET_FILE:quorvane_image_check>
          ${CMAKE_BINARY_DIR}/window-smoke)
# Mesa and D-Bus keep allocations until exit, which the sanitizer build would report as our leaks.
set_tests_properties(window_smoke_screenshot_shows_a_picture PROPERTIES TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# From outside, as a player: press pause, dump, press continue, dump.
returning_player_test(cli_pause_and_continue_stop_and_restart_time ${QV_DATA}-pause
  --headless --scene game --script ${CMAKE_SOURCE_DIR}/tests/game/hub/pause_continue.script)
set_tests_properties(cli_pause_and_continue_stop_and_restart_time PROPERTIES PASS_REGULAR_EXPRESSION
  "\"pauseScreen\":{\"shown\":true}.*\"timeScale\":0.0,.*\"pauseScreen\":{\"shown\":false}.*\"timeScale\":1.0,")

# The application's own flow: start-up canvas, menu, play, the game scene running.
add_test(NAME cli_startup_menu_game COMMAND sh ${CMAKE_SOURCE_DIR}/tests/publisher/scripts/menu_to_game.sh ${QV})

# Walking into the first coin pays one coin and five points.
returning_player_test(cli_walking_into_the_first_coin_pays_it ${QV_DATA}-coin
  --headless --scene game --script ${CMAKE_SOURCE_DIR}/tests/world/coin_walk.script)
set_tests_properties(cli_walking_into_the_first_coin_pays_it PROPERTIES PASS_REGULAR_EXPRESSION
  "\"scores\":0,.*\"money\":0}.*\"scores\":5,.*\"money\":1}")

# Buying an upgrade from outside, and a trip into the home and back.
add_test(NAME cli_upgrade_buy COMMAND ${CMAKE_SOURCE_DIR}/tests/progression/cli/upgrade_cli.sh ${QV}
         $<TARGET_FILE:quorvane_save_dump> ${CMAKE_BINARY_DIR}/upgrade-cli)
add_test(NAME cli_home_trip COMMAND ${CMAKE_SOURCE_DIR}/tests/progression/cli/home_trip_cli.sh ${QV} ${QV_DUMP}
         ${CMAKE_BINARY_DIR}/home-trip-cli)

# A new player's first launch: choosing a sex and confirming closes the window and starts the tutorial.
add_test(NAME cli_first_launch_confirms
  COMMAND sh -c "rm -rf '${QV_DATA}-first' && '${QV}' --headless --scene game --data-dir '${QV_DATA}-first' --script '${CMAKE_SOURCE_DIR}/tests/menu/customization/first_launch.script'")
set_tests_properties(cli_first_launch_confirms PROPERTIES PASS_REGULAR_EXPRESSION "\"open\":false")

# A quest from outside: run to the giver, accept, follow the trail, collect the reward once.
add_test(NAME cli_oak_quest COMMAND ${CMAKE_SOURCE_DIR}/tests/quests/cli/oak_quest_cli.sh ${QV} ${QV_DUMP}
         ${CMAKE_BINARY_DIR}/quest-cli)
# The offer window with the giver's portrait and a race under way, in the window under Xvfb.
add_test(NAME window_quest_screenshots COMMAND ${CMAKE_SOURCE_DIR}/tests/quests/cli/quest_screenshots.sh ${QV} ${QV_DUMP}
         $<TARGET_FILE:quorvane_image_check> ${CMAKE_BINARY_DIR}/quest-shots)
set_tests_properties(window_quest_screenshots PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# Autoplay from a fresh data folder: a short run ends with a report and a save that loads.
add_test(NAME cli_autoplay_two_minutes
  COMMAND sh -c "rm -rf '${QV_DATA}-auto' && '${QV}' --headless --autoplay --minutes 2 --data-dir '${QV_DATA}-auto'")
set_tests_properties(cli_autoplay_two_minutes PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION "written and loads")

# The sound as a player hears it, recorded by SDL's disk driver. Not under the sanitizers: their slower
# frames would starve the device and record the stalls, not the game's sound.
if(NOT QUORVANE_SANITIZE)
  add_test(NAME window_sound_recording_has_no_click_and_music_throughout
    COMMAND ${CMAKE_SOURCE_DIR}/tests/sound/recording.sh ${QV} ${QV_DUMP} $<TARGET_FILE:quorvane_audio_check>
            ${CMAKE_BINARY_DIR}/sound-recording)
  # Alone, so that other tests do not take the cores its frames need to keep the device fed.
  set_tests_properties(window_sound_recording_has_no_click_and_music_throughout PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
endif()
