# Writes the game's manual page from its own --help, so that the page lists the options the parser takes.
#   cmake -DGAME=path/to/quorvane -DOUT=quorvane.6 -DVERSION=1.0.0 -P cmake/ManPage.cmake
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GAME} --help exited with ${status}")
endif()
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT} ".TH QUORVANE 6 \"\" \"quorvane ${VERSION}\" \"Games\"
.SH NAME
quorvane \\- a single-player 3D animal-life game
.SH SYNOPSIS
.B quorvane
[\\fIoptions\\fR]
.SH DESCRIPTION
Create an animal, then live with it in an open world: hunt, eat, fight wild animals, gain levels, raise a
family and take quests. Without a display, \\fB\\-\\-headless\\fR runs the game without a window.
.SH OPTIONS
.nf
${help}.fi
.SH FILES
.TP
.I $XDG_DATA_HOME/quorvane/kestrow.dat
the save file (usually under ~/.local/share/quorvane), beside prefs.json (settings) and quorvane.log
.TP
.I /usr/share/quorvane
the game's content; \\fBQUORVANE_CONTENT\\fR names another folder
.SH EXIT STATUS
0 when the run ends normally, 1 when a script step or a screenshot fails, 2 for a bad option, a bad input
script or missing content.
.SH SEE ALSO
.BR quorvane_save_dump (1)
")
