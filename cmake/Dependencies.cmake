# Every dependency is a Debian package that scripts/install-deps.sh installs.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg SvgWidgets Concurrent Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
# JPEG goes to libjpeg directly: its chroma subsampling, striped compression, decoding into place.
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
# The print queues' device URIs, which Qt does not tell.
find_package(Cups REQUIRED)
if(KADRELLO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
