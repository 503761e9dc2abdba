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
add_test(NAME cli_headless_600_frames_exits_0 COMMAND ${QV} --headless --frames 600 --data-dir ${QV_DATA}-600)
# Exit status 2 and the message, both checked.
add_test(NAME cli_unknown_option_exits_2
  COMMAND sh -c "'${QV}' --no-such-option 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_unknown_option_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION "unknown option.*status=2")
add_test(NAME cli_bad_value_exits_2 COMMAND sh -c "'${QV}' --frames many 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_bad_value_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION "--frames expects a number.*status=2")
add_test(NAME cli_bad_quality_exits_2 COMMAND sh -c "'${QV}' --quality ultra 2>&1; s=$?; echo status=$s; [ $s -eq 2 ]")
set_tests_properties(cli_bad_quality_exits_2 PROPERTIES PASS_REGULAR_EXPRESSION "--quality expects low|medium|high.*status=2")
add_test(NAME cli_help_lists_options COMMAND ${QV} --help)
set_tests_properties(cli_help_lists_options PROPERTIES PASS_REGULAR_EXPRESSION "--script FILE")
add_test(NAME cli_script_dump_prints_state
  COMMAND sh -c "printf 'wait 1\\ndump\\n' > '${CMAKE_BINARY_DIR}/dump.txt' && '${QV}' --headless --data-dir '${QV_DATA}-scriptdump' --script '${CMAKE_BINARY_DIR}/dump.txt'")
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

# The game's files from outside: damaged saves come back from their backup, nothing planted at a path
# hangs the game, one game per data folder, bad folders and scripts are refused, --dump-save reads only.
foreach(section damaged traps lock folders scripts dump-save)
  add_test(NAME cli_save_safety_${section}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/data/save_safety_cli.sh ${QV} ${QV_DUMP} ${CMAKE_BINARY_DIR}/save-safety-${section}
            ${section})
  set_tests_properties(cli_save_safety_${section} PROPERTIES TIMEOUT 600 PASS_REGULAR_EXPRESSION "${section}: all good")
endforeach()
# --dump-save prints the data folder's save (or the one named) as the save inspector does, and exits.
returning_player_test(cli_dump_save_prints_the_save ${QV_DATA}-dump --dump-save)
set_tests_properties(cli_dump_save_prints_the_save PROPERTIES PASS_REGULAR_EXPRESSION
  "\"class\": \"Quorvane.Skills.SkillSaveData\"")
add_test(NAME cli_dump_save_of_a_missing_file_exits_1
  COMMAND sh -c "'${QV}' --dump-save '${QV_DATA}-no-such.dat' 2>&1; s=$?; echo status=$s; [ $s -eq 1 ]")
set_tests_properties(cli_dump_save_of_a_missing_file_exits_1 PROPERTIES PASS_REGULAR_EXPRESSION
  "no-such.dat: No such file or directory\nstatus=1")
# The hare hunt's and the wolf quest's animals are drawn where the state says they stand, in the window.
add_test(NAME window_quest_animals_are_drawn
  COMMAND ${CMAKE_SOURCE_DIR}/tests/quests/cli/quest_animals_drawn.sh ${QV} ${QV_DUMP}
          $<TARGET_FILE:quorvane_image_check> ${CMAKE_BINARY_DIR}/quest-animals)
set_tests_properties(window_quest_animals_are_drawn PROPERTIES TIMEOUT 600 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# Sunlight and shadow by day, a sprint's legs, and a night where animals still show, in the window.
add_test(NAME window_sunlight_shadow_night_and_gait
  COMMAND ${CMAKE_SOURCE_DIR}/tests/look/look.sh ${QV} ${QV_DUMP} $<TARGET_FILE:quorvane_image_check>
          ${CMAKE_BINARY_DIR}/look)
set_tests_properties(window_sunlight_shadow_night_and_gait PROPERTIES TIMEOUT 600
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# Phone screens: every screen at each size in each language, checked from the state dump's `ui` list.
# The sanitizer build plays them at one phone and one desktop size: the layout does not change with the
# build, and its slower frames take minutes for each run of the race.
if(QUORVANE_SANITIZE)
  set(ui_layouts 2400x1080:ru 1024x768:en)
else()
  set(ui_layouts)
  foreach(size 2400x1080 1920x1080 1280x720 1280x800 1024x768)
    list(APPEND ui_layouts ${size}:en ${size}:ru)
  endforeach()
endif()
foreach(layout ${ui_layouts})
  string(REPLACE ":" ";" layout ${layout})
  list(GET layout 0 size)
  list(GET layout 1 lang)
  add_test(NAME ui_layout_${size}_${lang}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/ui/layout_check.sh ${QV} ${QV_DUMP} $<TARGET_FILE:quorvane_ui_check>
            ${CMAKE_BINARY_DIR}/ui-layout-${size}-${lang} ${size} ${lang})
endforeach()
# The checker itself finds overlapping clickable widgets, one off the screen, text out of its box and a
# screen without the window it was named for.
add_test(NAME ui_check_reports_overlap_offscreen_and_cut_text
  COMMAND sh -c "printf '%s\\n' '{\"ui\":[{\"path\":\"A\",\"rect\":[0,0,100,50],\"clickable\":true},{\"path\":\"B\",\"rect\":[50,10,100,50],\"clickable\":true},{\"path\":\"C\",\"rect\":[1250,0,100,50],\"clickable\":true},{\"path\":\"T\",\"text\":\"long\",\"rect\":[0,100,10,10],\"clickable\":false,\"fits\":false}]}' | '$<TARGET_FILE:quorvane_ui_check>' 1280 720 s=Window; echo status=$?")
set_tests_properties(ui_check_reports_overlap_offscreen_and_cut_text PROPERTIES PASS_REGULAR_EXPRESSION
  "s: B overlaps A.*s: off the screen: C.*s: text leaves its box: T.*s: not on screen: Window.*4 faults.*status=1")
# A new player moves, bites and jumps by touch alone: fingers on the on-screen stick and buttons.
add_test(NAME cli_touch_new_player_moves_bites_and_jumps
  COMMAND ${CMAKE_SOURCE_DIR}/tests/game/controls/touch_new_player.sh ${QV} ${CMAKE_BINARY_DIR}/touch-new-player)
# The language chosen in the settings, the system locale and --lang, across starts.
add_test(NAME cli_language_choice_is_kept_and_overridden COMMAND sh ${CMAKE_SOURCE_DIR}/tests/menu/cli/language_cli.sh ${QV})

# A first start in English shows no Chinese text, read from the ui lists of the state dumps.
add_test(NAME cli_first_start_in_english_shows_no_chinese COMMAND sh ${CMAKE_SOURCE_DIR}/tests/publisher/scripts/first_start_en.sh ${QV})
# The sound as a player hears it, recorded by SDL's disk driver. Not under the sanitizers: at their slower
# frames a minute of play would not reach everything it is checked for.
if(NOT QUORVANE_SANITIZE)
  add_test(NAME window_sound_recording_has_no_click_and_music_throughout
    COMMAND ${CMAKE_SOURCE_DIR}/tests/sound/recording.sh ${QV} ${QV_DUMP} $<TARGET_FILE:quorvane_audio_check>
            ${CMAKE_BINARY_DIR}/sound-recording)
  # Alone: its three windows take the cores, and the minute of play needs its frames to get through its fights.
  set_tests_properties(window_sound_recording_has_no_click_and_music_throughout PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
