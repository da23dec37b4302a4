# One example project as a test, run with cmake -P:
#   -DCLI=ladder-cli -DSOURCE=examples folder -DNAME=name -DWORK=scratch folder -DSEED=hex -DNOW=time
# 1. NAME.json builds into a work file;
# 2. "ladder-cli check" passes and prints the warnings of NAME.check (none when that file is absent);
# 3. NAME.sim, when present, runs through "ladder-cli simulate" with every expectation met, and its
#    coverage is shown;
# 4. "ladder-cli dump" of the built file gives NAME.json back, byte for byte.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ldr ${WORK}/${NAME}.ldr)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (exit ${rc}):\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run("build" ${CLI} build ${SOURCE}/${NAME}.json ${ldr} --seed ${SEED})

run("check" ${CLI} check ${ldr})
if(EXISTS ${SOURCE}/${NAME}.check)
    file(READ ${SOURCE}/${NAME}.check wanted)
else()
    set(wanted "Total 0 Warning(s)...\n\n")
endif()
if(NOT out STREQUAL wanted)
    message(FATAL_ERROR "check printed:\n${out}\nwanted:\n${wanted}")
endif()

if(EXISTS ${SOURCE}/${NAME}.sim)
    run("simulate" ${CLI} simulate ${ldr} --script ${SOURCE}/${NAME}.sim --now ${NOW}
        --coverage ${WORK}/${NAME}.coverage.json)
    message(STATUS "${out}${NAME}: ${err}")
endif()

run("dump" ${CLI} dump ${ldr})
file(WRITE ${WORK}/${NAME}.dump.json "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${NAME}.dump.json ${SOURCE}/${NAME}.json
    RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "dump of the built file differs from ${NAME}.json (see ${WORK}/${NAME}.dump.json)")
endif()
