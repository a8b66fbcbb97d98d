# Replay of the fuzz seed corpus (fuzz/corpus/) through each program in-process on the
# in-memory platform, in every build: one executable per program (the two libraries share
# function names). Every Fw.d field is watched by the non-finite guard of fuzz/.
function(ktz_corpus_replay_test name library)
  add_executable(${name}
    ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cc
    ${PROJECT_SOURCE_DIR}/fuzz/nonfinite_guard.cc)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${library} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus"
    KTZ_RIGID_FIXTURE="${PROJECT_SOURCE_DIR}/data/RCRAFT.OKT"
    KTZ_FLEXIBLE_FIXTURE="${PROJECT_SOURCE_DIR}/data/FCRAFT.OKT")
  gtest_discover_tests(${name})
endfunction()

ktz_corpus_replay_test(fuzz_corpus_replay_test ktz_rigid)
ktz_corpus_replay_test(fuzz_corpus_replay_flexible_test ktz_flexible)
