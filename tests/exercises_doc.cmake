# docs/exercises.md is made from the exercise catalogue: fails when the committed page differs
# from what `k72058 exercises --markdown` prints (regenerate it with that command).
execute_process(COMMAND ${TOOL} exercises --markdown OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "k72058 exercises --markdown exited with ${rc}")
endif()
file(READ ${DOC} committed)
if(NOT out STREQUAL committed)
  message(FATAL_ERROR "${DOC} is not what the catalogue makes: run\n"
                      "  ${TOOL} exercises --markdown > ${DOC}\nand commit it")
endif()
