# The host's and the engine's tests also link the host's portable logic. Tests under xvfb/ run
# on a virtual X display of its own with a 1920 x 1080 screen, so that window sizes and the
# second start behave as on a desktop.
foreach(name tst_host_rules tst_window_layout_handler)
  if(TARGET ${name})
    target_link_libraries(${name} PRIVATE velmora_host_common)
  endif()
endforeach()
# The engine's messenger and path rules are tested from inside the engine library.
if(TARGET tst_engine_messenger)
  target_include_directories(tst_engine_messenger PRIVATE ${CMAKE_SOURCE_DIR}/engine/common ${CMAKE_SOURCE_DIR}/engine/qt)
endif()

# The four plug-ins on an engine's messenger and registrars.
if(TARGET tst_plugins)
  target_include_directories(tst_plugins PRIVATE ${CMAKE_SOURCE_DIR}/engine/common)
  target_link_libraries(tst_plugins PRIVATE velmora_file_dialogs velmora_secure_storage velmora_permissions
    velmora_url_launcher velmora_engine_client)
endif()

file(GLOB XVFB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/xvfb/tst_*.cpp)
foreach(source ${XVFB_TEST_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE velmora_test_support velmora_host_linux)
  target_precompile_headers(${name} REUSE_FROM velmora_test_support)
  target_compile_definitions(${name} PRIVATE
    VELMORA_HOST_PROGRAM="$<TARGET_FILE:quilmar_zorv>" VELMORA_APP_LIBRARY="$<TARGET_FILE:app_testing>")
  add_dependencies(${name} quilmar_zorv)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_LIST_DIR}/on-virtual-display.sh $<TARGET_FILE:${name}>)
  math(EXPR xvfb_timeout "120 * ${TEST_TIMEOUT_SCALE}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;${SANITIZER_ENVIRONMENT}"
    TIMEOUT ${xvfb_timeout})
endforeach()

# data/app.so exports the engine's entry and nothing else (tests use app_testing, the same code).
add_test(NAME app_exports_only_its_entry
  COMMAND sh -c "test \"$(nm -D --defined-only \"$0\" | awk '{print $3}')\" = velmora_app_main" $<TARGET_FILE:app>)
