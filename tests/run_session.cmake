# Runs one session script through the host tool in JSON mode and compares with <script>.expected.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
execute_process(COMMAND ${TOOL} run --json ${SCRIPT} OUTPUT_VARIABLE out RESULT_VARIABLE rc
                TIMEOUT 120)
set(expected_file ${dir}/${name}.expected)
file(READ ${expected_file} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "session ${name} (exit ${rc}) printed:\n${out}\nexpected:\n${expected}")
endif()
