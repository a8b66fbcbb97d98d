# One test program per file in tests/flexible, so each concern builds and runs on its own.
file(GLOB flexible_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/flexible/*_test.cc)
foreach(source ${flexible_test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(flexible_${name} ${source})
  target_include_directories(flexible_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(flexible_${name} PRIVATE ktz_flexible GTest::gtest_main)
  target_compile_definitions(flexible_${name} PRIVATE
    KTZ413M_PATH="$<TARGET_FILE:KTZ413M>"
    FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    SAMPLE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  add_dependencies(flexible_${name} KTZ413M)
  gtest_discover_tests(flexible_${name})
endforeach()
