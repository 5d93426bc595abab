# Renders a few seconds of a set-up (SETUP: dry or effects) with the wide
# kernels and with their four-wide twins, and fails unless the two dumps are
# identical.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${BENCH} 3 ${SETUP} --dump ${OUT}/wide.raw RESULT_VARIABLE wide OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TAMBRIX_NARROW_VECTORS=1 ${BENCH} 3 ${SETUP} --dump ${OUT}/narrow.raw
    RESULT_VARIABLE narrow OUTPUT_QUIET)
if(NOT wide EQUAL 0 OR NOT narrow EQUAL 0)
    message(FATAL_ERROR "the render failed (${wide}, ${narrow})")
endif()
file(SIZE ${OUT}/wide.raw size)
if(size EQUAL 0)
    message(FATAL_ERROR "the render wrote nothing")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/wide.raw ${OUT}/narrow.raw RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the four-wide kernels render other samples than the wide ones")
endif()
