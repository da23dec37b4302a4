# Every fuzz target, one line each: its source tests/fuzz/NAME.cpp, its share of
# LADDER_FUZZ_SECONDS in percent, its seed folder under tests/data/, the longest input it is
# given, and the libraries it needs beyond ladder_core. tests/fuzz/CMakeLists.txt builds them
# (clang build), tests/CMakeLists.txt runs them as ctest tests labelled "fuzz".
#
#                  NAME                 SHARE  SEEDS       LONGEST  LIBRARIES
ladder_fuzz_target(fuzz_workfile        100    workfiles   121741)
ladder_fuzz_target(fuzz_project_json    100    json        131072)
ladder_fuzz_target(fuzz_sim_script      100    scripts     4096     ladder_fuzz_cli)
ladder_fuzz_target(fuzz_image_decoder   100    images      16065)
ladder_fuzz_target(fuzz_ladder_fragment 100    fragments   65536)
# The costly follow-ups of a loaded project: dump, texts, image, simulation, checks, save.
ladder_fuzz_target(fuzz_loader          25     loader      4096)
