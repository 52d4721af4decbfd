# Writes the build manifest (OUT) from the git checkout at SRC: the number of commits as the build
# number and the commit itself. Rewritten only when it changes, so nothing rebuilds for nothing.
execute_process(COMMAND git -C "${SRC}" rev-list --count HEAD OUTPUT_VARIABLE count
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE count_rc)
execute_process(COMMAND git -C "${SRC}" rev-parse HEAD OUTPUT_VARIABLE commit
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE commit_rc)
if(NOT count_rc EQUAL 0 OR NOT commit_rc EQUAL 0)
  set(count "0")
  set(commit "unknown")
endif()
set(text "{\"buildNumber\": \"${count}\", \"scmCommitId\": \"${commit}\"}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
