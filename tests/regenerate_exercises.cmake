# Runs the generator of the exercise documents into a fresh folder and compares what it writes,
# byte for byte, with the documents shipped in the source tree: they are the generator's output,
# and it makes the same bytes every time.
#   cmake -DGENERATOR=<make_exercises> -DSHIPPED=<data/exercises> -DOUT=<folder> -P regenerate_exercises.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
file(GLOB made RELATIVE ${OUT} ${OUT}/*.doc)
file(GLOB shipped RELATIVE ${SHIPPED} ${SHIPPED}/*.doc)
if(NOT made STREQUAL shipped)
  message(FATAL_ERROR "the generator writes ${made}; the source tree ships ${shipped}")
endif()
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SHIPPED}/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${name} differs from the shipped document: run the target exercise_documents")
  endif()
endforeach()
list(LENGTH made n)
message(STATUS "${n} exercise documents regenerated identically")
