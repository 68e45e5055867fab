# Shared build settings for every Velbrook target.
function(velbrook_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VELBROOK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_USE_QSTRINGBUILDER)
endfunction()

# CTest's bound of a test is a safety net over its own waits: sanitized code runs several times slower.
if(VELBROOK_SANITIZE)
  set(VELBROOK_TIMEOUT_FACTOR 3)
else()
  set(VELBROOK_TIMEOUT_FACTOR 1)
endif()

# velbrook_add_test(NAME name SOURCES ... LIBS ... [GUI] [TIMEOUT s])  (TIMEOUT: at least 120)
# Tests run with a fixed time zone and their own working directory (QTest creates temp dirs).
function(velbrook_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  velbrook_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test velbrook_testmode ${T_LIBS})
  velbrook_test_code(${T_NAME} Qt6::Test velbrook_testmode ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # The bound is a safety net, at least two minutes: beside many other tests the one keyring daemon they
  # share can make a test of a few seconds take most of a minute.
  if(NOT T_TIMEOUT OR T_TIMEOUT LESS 120)
    set(T_TIMEOUT 120)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${VELBROOK_TIMEOUT_FACTOR}")
  set(env "TZ=Europe/Istanbul" "LANG=C.UTF-8")
  if(NOT T_GUI)
    # It shows no window: the display the others share is no concern of it.
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_GUI)
    velbrook_own_display(${T_NAME})
  endif()
endfunction()

# velbrook_add_screen_test(NAME name SOURCES ... QML folder [SCREENSHOTS subfolder|.] [LIBS ...] [SERVICE]
#                          [TIMEOUT s])
# A Qt Quick Test runner over the QML files of one folder, on a display of its own. A runner runs every file
# of its folder, so no two runners share one. SCREENSHOTS names its folder under build/screenshots ("." for
# that folder itself); SERVICE puts the stand-in's test helpers (tests/service) on its include path.
function(velbrook_add_screen_test)
  cmake_parse_arguments(T "SERVICE" "NAME;QML;SCREENSHOTS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  qt_add_executable(${T_NAME} ${T_SOURCES})
  velbrook_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE velbrook_quicktest velbrook_testmode ${T_LIBS})
  velbrook_test_code(${T_NAME} velbrook_quicktest velbrook_testmode ${T_LIBS})
  if(T_SERVICE)
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/service)
  endif()
  set(qml "${CMAKE_CURRENT_SOURCE_DIR}/${T_QML}")
  target_compile_definitions(${T_NAME} PRIVATE QUICK_TEST_SOURCE_DIR="${qml}")
  if(T_SCREENSHOTS STREQUAL ".")
    target_compile_definitions(${T_NAME} PRIVATE SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  elseif(T_SCREENSHOTS)
    target_compile_definitions(${T_NAME} PRIVATE SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots/${T_SCREENSHOTS}")
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} -input ${qml})
  velbrook_own_display(${T_NAME})
  if(NOT T_TIMEOUT OR T_TIMEOUT LESS 120)
    set(T_TIMEOUT 120)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${VELBROOK_TIMEOUT_FACTOR}")
  # Label "screen": `ctest -L screen` runs the screen tests alone (repeated beside a load, say).
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "TZ=Europe/Istanbul;LANG=C.UTF-8"
    LABELS screen)
endfunction()

# QTest's waits without a bound of their own scale with the machine, as the test support's do.
function(velbrook_scaled_waits target)
  target_compile_options(${target} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/scaled_waits.h")
endfunction()

# An object library of one empty source that only builds a precompiled header for others to reuse.
function(_velbrook_pch_holder holder source_name what)
  set(src "${CMAKE_BINARY_DIR}/${source_name}.cpp")
  file(CONFIGURE OUTPUT "${src}" CONTENT "// Holds the precompiled header of ${what}.\n")
  add_library(${holder} OBJECT "${src}")
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  velbrook_target_defaults(${holder})
endfunction()

# ccache serves a compilation with a precompiled header only with this sloppiness.
function(_velbrook_pch_launcher)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${ARGN} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# The Qt modules among `libs` and their public dependencies whose macros the Qt Test headers read
# (QT_NETWORK_LIB, QT_GUI_LIB, QT_WIDGETS_LIB): a precompiled header serves only targets with the same ones.
function(_velbrook_qt_test_modules out)
  set(todo ${ARGN})
  set(seen "")
  set(found "")
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen OR lib MATCHES "^\\$<" OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib MATCHES "^Qt6?::(Network|Gui|Widgets)$")
      list(APPEND found ${CMAKE_MATCH_1})
    endif()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(modules "")
  foreach(m Network Gui Widgets)
    if(m IN_LIST found)
      list(APPEND modules ${m})
    endif()
  endforeach()
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# velbrook_test_code(<target> <libs it links>...): the optimisation of a test's own code, and QTest's
# scaled waits (tests/support/scaled_waits.h) ahead of every source. The precompiled header carries them:
# a precompiled header after another forced include would go unused. One header serves every test target
# with the same Qt Test macros; QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR, which differ per target,
# are left out (no test uses QFINDTESTDATA; golden files come from VELBROOK_TEST_DATA_DIR).
function(velbrook_test_code target)
  set(opt "")
  if(VELBROOK_TEST_OPTIMIZATION)
    set(opt "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${VELBROOK_TEST_OPTIMIZATION}>")
    target_compile_options(${target} PRIVATE ${opt})
  endif()
  if(NOT VELBROOK_PCH OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    velbrook_scaled_waits(${target})
    return()
  endif()
  _velbrook_qt_test_modules(modules ${ARGN})
  string(JOIN "_" key core ${modules})
  string(TOLOWER "${key}" key)
  set(holder velbrook_testpch_${key})
  if(NOT TARGET ${holder})
    _velbrook_pch_holder(${holder} velbrook_testpch "the test targets")
    set(libs Qt6::Test)
    foreach(m ${modules})
      list(APPEND libs Qt6::${m})
    endforeach()
    target_link_libraries(${holder} PRIVATE ${libs})
    target_compile_options(${holder} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR ${opt})
    target_precompile_headers(${holder} PRIVATE
      "${PROJECT_SOURCE_DIR}/tests/support/scaled_waits.h" <QtCore> <QSignalSpy>)
  endif()
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  target_precompile_headers(${target} REUSE_FROM ${holder})
  _velbrook_pch_launcher(${target} ${holder})
endfunction()

# A test that shows windows runs on an X display of its own: on a display shared by tests running side
# by side, the newest window takes the keyboard focus and another test's typed keys go nowhere.
function(velbrook_own_display target)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/support/own-display")
endfunction()

# Every file of a module, its own and those qmlcachegen, moc and the type registrar generate, includes the
# same Qt Core and Qt Qml headers: one precompiled header of them serves all modules.
function(_velbrook_module_pch target)
  if(NOT VELBROOK_PCH OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(holder velbrook_modulepch)
  if(NOT TARGET ${holder})
    _velbrook_pch_holder(${holder} velbrook_modulepch "the app's modules")
    target_link_libraries(${holder} PRIVATE Qt6::Qml)
    target_precompile_headers(${holder} PRIVATE
      <type_traits> <cmath> <limits>
      <QtCore/qalgorithms.h> <QtCore/qdatetime.h> <QtCore/qobject.h> <QtCore/qrandom.h> <QtCore/qstring.h>
      <QtCore/qstringlist.h> <QtCore/qurl.h> <QtCore/qvariant.h>
      <QtQml/qjsengine.h> <QtQml/qjsprimitivevalue.h> <QtQml/qjsvalue.h> <QtQml/qqmlcomponent.h>
      <QtQml/qqmlcontext.h> <QtQml/qqmlengine.h> <QtQml/qqmlprivate.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  _velbrook_pch_launcher(${target} ${holder})
endfunction()

# velbrook_add_module(<name> URI <Uri.Name> [DEPENDS <module>...] [SOURCES ...] [QML_FILES ...]
#                     [SINGLETONS <qml>...] [INTERNAL <qml>...] [IMPORTS <uri/version>...])
# One app module: a static library velbrook_<name> backing the QML module <Uri.Name>, built from the folder
# it is declared in. DEPENDS names the modules below it (by <name>); only their headers are on its include
# path, and its QML files may import only their URIs, so a reach upwards fails the build. IMPORTS adds
# toolkit modules that importing this one also imports (a style's fallback style).
set_property(GLOBAL PROPERTY VELBROOK_MODULES "")
function(velbrook_add_module name)
  cmake_parse_arguments(M "" "URI" "DEPENDS;SOURCES;QML_FILES;SINGLETONS;INTERNAL;IMPORTS" ${ARGN})
  set(target velbrook_${name})
  foreach(dep ${M_DEPENDS})
    if(NOT TARGET velbrook_${dep})
      message(FATAL_ERROR "module ${name} depends on ${dep}, which is not declared before it")
    endif()
  endforeach()
  if(M_SINGLETONS)
    set_source_files_properties(${M_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
  if(M_INTERNAL)
    set_source_files_properties(${M_INTERNAL} PROPERTIES QT_QML_INTERNAL_TYPE TRUE)
  endif()

  # Every module's allowed imports: its own URI and, transitively, those of its dependencies.
  set(allowed ${M_URI})
  set(imports ${M_IMPORTS})
  foreach(dep ${M_DEPENDS})
    get_property(dep_uri GLOBAL PROPERTY VELBROOK_MODULE_URI_${dep})
    get_property(dep_allowed GLOBAL PROPERTY VELBROOK_MODULE_ALLOWED_${dep})
    list(APPEND allowed ${dep_allowed})
    list(APPEND imports ${dep_uri})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VELBROOK_MODULE_URI_${name} ${M_URI})
  set_property(GLOBAL PROPERTY VELBROOK_MODULE_ALLOWED_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY VELBROOK_MODULES ${name})

  foreach(qml ${M_QML_FILES})
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${qml} lines REGEX "^[ \t]*import[ \t]+Velbrook\\.")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*import[ \t]+(Velbrook(\\.[A-Za-z]+)+).*" "\\1" uri "${line}")
      if(NOT uri IN_LIST allowed)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${qml} imports ${uri}, which module ${name} "
                            "(${M_URI}) does not depend on")
      endif()
    endforeach()
  endforeach()

  set(extra "")
  if(imports)
    list(APPEND extra IMPORTS ${imports})
  endif()
  if(M_SOURCES)
    list(APPEND extra SOURCES ${M_SOURCES})
  endif()
  if(M_QML_FILES)
    list(APPEND extra QML_FILES ${M_QML_FILES})
  endif()
  # qmllint and the QML tooling expect each module in a folder named after its URI.
  string(REPLACE "." "/" uri_path ${M_URI})
  # qmlcachegen compiles a binding to C++ only where it knows every type it touches: it has to see the
  # app's other modules too.
  list(APPEND extra IMPORT_PATH ${CMAKE_BINARY_DIR}/qml)
  qt_add_qml_module(${target} URI ${M_URI} VERSION 1.0 STATIC
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path} ${extra})
  velbrook_target_defaults(${target})
  _velbrook_module_pch(${target})
  # qmltyperegistrar includes the registered headers by bare name.
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep ${M_DEPENDS})
    target_link_libraries(${target} PUBLIC velbrook_${dep} velbrook_${dep}plugin)
  endforeach()
endfunction()
