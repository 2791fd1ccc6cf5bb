# `cpack -G DEB` builds a Debian package; its dependencies are worked out from the libraries the
# programs link (dpkg-shlibdeps), so they are exactly the Debian packages the programs need.
set(CPACK_PACKAGE_NAME "tolmar")
set(CPACK_PACKAGE_VENDOR "tolmar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Terrain and geology on digital elevation sheets: viewers, enlarger and command-line tool")
set(CPACK_PACKAGE_CONTACT "tolmar developers <tolmar@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows need a platform plugin, which no library of theirs links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (dialog buttons, the file dialog) in Japanese come from its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
