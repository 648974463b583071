# Fifty seasons of eight managers with --keep-managers: every season is
# played (nobody is forced out), the books keep (no invariant broken, exit 0),
# every managed club plays all its league matches without a forfeit, and some
# club's cash reaches the cap (a season's "clipped" is not 0).
execute_process(COMMAND ${PROGRAM} --edition ${EDITION} --keep-managers --managers 8 --seasons 50 --seed ${SEED}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vlm2-sim exited ${rc}:\n${err}")
endif()
if(NOT out MATCHES "seasons played: 50, ")
  string(REGEX MATCH "seasons played: [^\n]*" summary "${out}")
  message(FATAL_ERROR "not every season was played: ${summary}")
endif()
if(out MATCHES "leaves\n")
  message(FATAL_ERROR "a manager left during the soak")
endif()
if(NOT out MATCHES "league matches played \\(0 seasons short\\), 0 forfeits ")
  string(REGEX MATCH "managed clubs: [^\n]*" summary "${out}")
  message(FATAL_ERROR "a managed club forfeited or missed a league match: ${summary}")
endif()
if(NOT out MATCHES "clipped +[1-9]")
  message(FATAL_ERROR "no club's cash reached the cap")
endif()
