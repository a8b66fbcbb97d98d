# One test program per file in tests/rigid, so each concern builds and runs on its own.
file(GLOB rigid_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rigid/*_test.cc)
foreach(source ${rigid_test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(rigid_${name} ${source})
  target_include_directories(rigid_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(rigid_${name} PRIVATE ktz_rigid GTest::gtest_main)
  target_compile_definitions(rigid_${name} PRIVATE
    KTZ412M_PATH="$<TARGET_FILE:KTZ412M>"
    FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    SAMPLE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  add_dependencies(rigid_${name} KTZ412M)
  gtest_discover_tests(rigid_${name})
endforeach()
